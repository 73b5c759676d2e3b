#include "state/chacha20.hpp"

#include <bit>
#include <cstring>

namespace ardessa {
namespace {

static_assert(std::endian::native == std::endian::little, "the keystream is laid out as little-endian words");

constexpr std::uint32_t kSigma[4] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};  // "expand 32-byte k"

// Four 32-bit lanes: the same word of four consecutive blocks. Both
// compilers turn the arithmetic into vector code for every target,
// the browser's included, and the results are plain integer arithmetic.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

template <class W>
inline W rotl(W x, int n) {
    return (x << n) | (x >> (32 - n));
}

template <class W>
inline void quarter_round(W& a, W& b, W& c, W& d) {
    a += b, d ^= a, d = rotl(d, 16);
    c += d, b ^= c, b = rotl(b, 12);
    a += b, d ^= a, d = rotl(d, 8);
    c += d, b ^= c, b = rotl(b, 7);
}

// Ten double rounds (columns, then diagonals) over the state, then the input
// added back in.
template <class W>
inline void twenty_rounds(std::array<W, 16>& x) {
    const std::array<W, 16> in = x;
    for (int i = 0; i < 10; ++i) {
        quarter_round(x[0], x[4], x[8], x[12]);
        quarter_round(x[1], x[5], x[9], x[13]);
        quarter_round(x[2], x[6], x[10], x[14]);
        quarter_round(x[3], x[7], x[11], x[15]);
        quarter_round(x[0], x[5], x[10], x[15]);
        quarter_round(x[1], x[6], x[11], x[12]);
        quarter_round(x[2], x[7], x[8], x[13]);
        quarter_round(x[3], x[4], x[9], x[14]);
    }
    for (std::size_t i = 0; i < 16; ++i) x[i] += in[i];
}

}  // namespace

ChaCha20::ChaCha20(const Key& key, std::uint64_t nonce, std::uint64_t counter)
    : key_(key), nonce_(nonce), counter_(counter) {}

ChaCha20::Block ChaCha20::block(const Key& key, std::uint64_t counter, std::uint64_t nonce) {
    Block x{};
    for (std::size_t i = 0; i < 4; ++i) x[i] = kSigma[i];
    for (std::size_t i = 0; i < 8; ++i) x[4 + i] = key[i];
    x[12] = static_cast<std::uint32_t>(counter);
    x[13] = static_cast<std::uint32_t>(counter >> 32);
    x[14] = static_cast<std::uint32_t>(nonce);
    x[15] = static_cast<std::uint32_t>(nonce >> 32);
    twenty_rounds(x);
    return x;
}

std::uint64_t ChaCha20::word() {
    if (at_ + 8 <= kBufferBytes) {
        std::uint64_t w;
        std::memcpy(&w, buffer_.data() + at_, 8);
        at_ += 8;
        return w;
    }
    std::uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return w;
}

void ChaCha20::refill() {
    std::array<Lanes, 16> x;
    for (std::size_t i = 0; i < 4; ++i) x[i] = Lanes{} + kSigma[i];
    for (std::size_t i = 0; i < 8; ++i) x[4 + i] = Lanes{} + key_[i];
    for (std::size_t lane = 0; lane < kBlocksAtOnce; ++lane) {
        const std::uint64_t c = counter_ + lane;  // wraps as the 64-bit counter does
        x[12][lane] = static_cast<std::uint32_t>(c);
        x[13][lane] = static_cast<std::uint32_t>(c >> 32);
    }
    x[14] = Lanes{} + static_cast<std::uint32_t>(nonce_);
    x[15] = Lanes{} + static_cast<std::uint32_t>(nonce_ >> 32);
    twenty_rounds(x);
    // Lanes to blocks: each group of four words is transposed, so block b's
    // words 4q to 4q + 3 land together at its place in the buffer.
    for (std::size_t q = 0; q < 4; ++q) {
        const Lanes a = x[4 * q], b = x[4 * q + 1], c = x[4 * q + 2], d = x[4 * q + 3];
        const Lanes ab_lo = __builtin_shufflevector(a, b, 0, 4, 1, 5), ab_hi = __builtin_shufflevector(a, b, 2, 6, 3, 7);
        const Lanes cd_lo = __builtin_shufflevector(c, d, 0, 4, 1, 5), cd_hi = __builtin_shufflevector(c, d, 2, 6, 3, 7);
        const Lanes blocks[4] = {
            __builtin_shufflevector(ab_lo, cd_lo, 0, 1, 4, 5), __builtin_shufflevector(ab_lo, cd_lo, 2, 3, 6, 7),
            __builtin_shufflevector(ab_hi, cd_hi, 0, 1, 4, 5), __builtin_shufflevector(ab_hi, cd_hi, 2, 3, 6, 7)};
        for (std::size_t b4 = 0; b4 < kBlocksAtOnce; ++b4) std::memcpy(buffer_.data() + 64 * b4 + 16 * q, &blocks[b4], 16);
    }
    counter_ += kBlocksAtOnce;
    at_ = 0;
}

}  // namespace ardessa
