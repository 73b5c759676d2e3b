// The game's generator is ChaCha20 to the byte: the published test vectors,
// and the keystream of a well-kept library for keys, nonces and counters
// that cross the buffer's, the 32-bit and the 64-bit boundaries.
#include "state/chacha20.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ardessa {
namespace {

ChaCha20::Key key_of(const std::array<std::uint8_t, 32>& bytes) {
    ChaCha20::Key k{};
    for (std::size_t i = 0; i < k.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b) k[i] |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
    return k;
}

std::vector<std::uint8_t> library_stream(const std::array<std::uint8_t, 32>& key, std::uint64_t nonce,
                                         std::uint64_t counter, std::size_t bytes) {
    std::array<std::uint8_t, 8> n{};
    for (std::size_t i = 0; i < 8; ++i) n[i] = static_cast<std::uint8_t>(nonce >> (8 * i));
    std::vector<std::uint8_t> out(bytes, 0);
    EXPECT_EQ(crypto_stream_chacha20_xor_ic(out.data(), out.data(), out.size(), n.data(), counter, key.data()), 0);
    return out;
}

TEST(ChaCha20, TheBlockFunctionGivesThePublishedBlock) {
    // The block function's test vector of RFC 8439: key 00 01 ... 1f, block
    // count 1, nonce 00 00 00 09 00 00 00 4a 00 00 00 00 (in this layout, the
    // nonce's first four bytes are the counter's high word).
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    const ChaCha20::Block expected = {0xe4e7f110, 0x15593bd1, 0x1fdd0f50, 0xc47120a3, 0xc7f4d1c7, 0x0368c033,
                                      0x9aaa2204, 0x4e6cd4c3, 0x466482d2, 0x09aa9f07, 0x05d7c214, 0xa2028bd9,
                                      0xd19c12b5, 0xb94e16de, 0xe883d0cb, 0x4e3c50a2};
    EXPECT_EQ(ChaCha20::block(key_of(bytes), 0x0900000000000001ULL, 0x4a000000ULL), expected);
}

TEST(ChaCha20, TheStreamOfTheZeroKeyIsThePublishedOne) {
    // RFC 8439's first keystream vector: the zero key and nonce, block 0.
    const std::uint8_t expected[64] = {0x76, 0xb8, 0xe0, 0xad, 0xa0, 0xf1, 0x3d, 0x90, 0x40, 0x5d, 0x6a, 0xe5, 0x53,
                                       0x86, 0xbd, 0x28, 0xbd, 0xd2, 0x19, 0xb8, 0xa0, 0x8d, 0xed, 0x1a, 0xa8, 0x36,
                                       0xef, 0xcc, 0x8b, 0x77, 0x0d, 0xc7, 0xda, 0x41, 0x59, 0x7c, 0x51, 0x57, 0x48,
                                       0x8d, 0x77, 0x24, 0xe0, 0x3f, 0xb8, 0xd8, 0x4a, 0x37, 0x6a, 0x43, 0xb8, 0xf4,
                                       0x15, 0x18, 0xa1, 0x1c, 0xc3, 0x87, 0xb6, 0x69, 0xb2, 0xee, 0x65, 0x86};
    ChaCha20 stream(ChaCha20::Key{}, 0);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(stream.byte(), expected[i]) << "byte " << i;
}

TEST(ChaCha20, TheStreamIsTheLibrarysByteForByte) {
    ASSERT_GE(sodium_init(), 0);
    struct Case {
        std::uint64_t nonce, counter;
    };
    // From the start; across the low word of the counter; the last blocks
    // before the 64-bit counter wraps (and past it: the buffer computes
    // eight blocks at once, whatever is read of them).
    const Case cases[] = {{0, 0}, {1, 0}, {0x0123456789abcdefULL, 0xfffffffdULL}, {7, 0xfffffffffffffffeULL}};
    // Both ways of filling the buffer (the wide one where the processor has
    // it, the portable one again otherwise).
    for (int round = 0; round < 8; ++round) {
        for (const Case& c : cases) {
            for (const ChaCha20::Refill refill : {ChaCha20::Refill::Portable, ChaCha20::Refill::Wide}) {
                std::array<std::uint8_t, 32> key{};
                randombytes_buf(key.data(), key.size());
                SCOPED_TRACE("nonce " + std::to_string(c.nonce) + ", counter " + std::to_string(c.counter) +
                             (refill == ChaCha20::Refill::Wide ? ", wide" : ", portable"));
                const std::size_t bytes = c.counter > 0xfffffffffffffff0ULL ? 128 : 1200;  // up to the wrap
                const std::vector<std::uint8_t> expected = library_stream(key, c.nonce, c.counter, bytes);
                ChaCha20 ours(key_of(key), c.nonce, c.counter, refill);
                // Bytes and words mixed, as the draws and the raw dump read them.
                for (std::size_t at = 0; at < bytes;) {
                    if (at % 24 == 3 && at + 8 <= bytes) {
                        std::uint64_t w = 0;
                        for (std::size_t i = 0; i < 8; ++i)
                            w |= static_cast<std::uint64_t>(expected[at + i]) << (8 * i);
                        ASSERT_EQ(ours.word(), w) << "word at byte " << at;
                        at += 8;
                    } else {
                        ASSERT_EQ(ours.byte(), expected[at]) << "byte " << at;
                        ++at;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ardessa
