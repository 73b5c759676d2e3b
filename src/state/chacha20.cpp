#include "state/chacha20.hpp"

#include <bit>
#include <cstring>

#include "platform/vector_code.hpp"

namespace ardessa {
namespace {

static_assert(std::endian::native == std::endian::little, "the keystream is laid out as little-endian words");

constexpr std::uint32_t kSigma[4] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};  // "expand 32-byte k"

// Four 32-bit lanes: the same word of four consecutive blocks. Both
// compilers turn the arithmetic into vector code for every target,
// the browser's included, and the results are plain integer arithmetic.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
// Eight, for processors with 256-bit vectors.
using WideLanes = std::uint32_t __attribute__((vector_size(32)));
using WideBytes = std::uint8_t __attribute__((vector_size(32)));

// Inlined everywhere, so that in the wide refill they are vector code of
// its own instruction set.
template <class W>
[[gnu::always_inline]] inline void rotate(W& x, int n) {
    x = (x << n) | (x >> (32 - n));
}

#ifdef ARDESSA_WIDE_VECTORS
// The rotations by whole bytes as one byte shuffle in each word, where the
// compilers would otherwise shift twice.
template <>
[[gnu::always_inline]] inline void rotate(WideLanes& x, int n) {
    const WideBytes b = __builtin_bit_cast(WideBytes, x);
    if (n == 16)
        x = __builtin_bit_cast(
            WideLanes, __builtin_shufflevector(b, b, 2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 18, 19, 16,
                                               17, 22, 23, 20, 21, 26, 27, 24, 25, 30, 31, 28, 29));
    else if (n == 8)
        x = __builtin_bit_cast(
            WideLanes, __builtin_shufflevector(b, b, 3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10, 15, 12, 13, 14, 19, 16, 17,
                                               18, 23, 20, 21, 22, 27, 24, 25, 26, 31, 28, 29, 30));
    else
        x = (x << n) | (x >> (32 - n));
}
#endif

template <class W>
[[gnu::always_inline]] inline void quarter_round(W& a, W& b, W& c, W& d) {
    a += b, d ^= a, rotate(d, 16);
    c += d, b ^= c, rotate(b, 12);
    a += b, d ^= a, rotate(d, 8);
    c += d, b ^= c, rotate(b, 7);
}

// Ten double rounds (columns, then diagonals) over the state, then the input
// added back in.
template <class W>
[[gnu::always_inline]] inline void twenty_rounds(std::array<W, 16>& x) {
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

// Four blocks from their lanes to their place at `out`: each group of four
// words is transposed, so block b's words 4q to 4q + 3 land together.
[[gnu::always_inline]] inline void store_blocks(const std::array<Lanes, 16>& x, std::uint8_t* out) {
    for (std::size_t q = 0; q < 4; ++q) {
        const Lanes a = x[4 * q], b = x[4 * q + 1], c = x[4 * q + 2], d = x[4 * q + 3];
        const Lanes ab_lo = __builtin_shufflevector(a, b, 0, 4, 1, 5),
                    ab_hi = __builtin_shufflevector(a, b, 2, 6, 3, 7);
        const Lanes cd_lo = __builtin_shufflevector(c, d, 0, 4, 1, 5),
                    cd_hi = __builtin_shufflevector(c, d, 2, 6, 3, 7);
        const Lanes blocks[4] = {
            __builtin_shufflevector(ab_lo, cd_lo, 0, 1, 4, 5), __builtin_shufflevector(ab_lo, cd_lo, 2, 3, 6, 7),
            __builtin_shufflevector(ab_hi, cd_hi, 0, 1, 4, 5), __builtin_shufflevector(ab_hi, cd_hi, 2, 3, 6, 7)};
        for (std::size_t b4 = 0; b4 < 4; ++b4) std::memcpy(out + 64 * b4 + 16 * q, &blocks[b4], 16);
    }
}

}  // namespace

ChaCha20::Refill ChaCha20::fastest_refill() { return wide_vectors() ? Refill::Wide : Refill::Portable; }

ChaCha20::ChaCha20(const Key& key, std::uint64_t nonce, std::uint64_t counter, Refill refill)
    : key_(key), nonce_(nonce), counter_(counter), refill_(refill == Refill::Wide ? fastest_refill() : refill) {}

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

namespace {

// Keystream blocks counter to counter + 3 at `out`.
void four_blocks(const ChaCha20::Key& key, std::uint64_t nonce, std::uint64_t counter, std::uint8_t* out) {
    std::array<Lanes, 16> x;
    for (std::size_t i = 0; i < 4; ++i) x[i] = Lanes{} + kSigma[i];
    for (std::size_t i = 0; i < 8; ++i) x[4 + i] = Lanes{} + key[i];
    for (std::size_t lane = 0; lane < 4; ++lane) {
        const std::uint64_t c = counter + lane;  // wraps as the 64-bit counter does
        x[12][lane] = static_cast<std::uint32_t>(c);
        x[13][lane] = static_cast<std::uint32_t>(c >> 32);
    }
    x[14] = Lanes{} + static_cast<std::uint32_t>(nonce);
    x[15] = Lanes{} + static_cast<std::uint32_t>(nonce >> 32);
    twenty_rounds(x);
    store_blocks(x, out);
}

#ifdef ARDESSA_WIDE_VECTORS
// Blocks counter to counter + 7 at `out`, with 256-bit vectors.
[[gnu::target("avx2")]] void eight_blocks(const ChaCha20::Key& key, std::uint64_t nonce, std::uint64_t counter,
                                          std::uint8_t* out) {
    std::array<WideLanes, 16> x;
    for (std::size_t i = 0; i < 4; ++i) x[i] = WideLanes{} + kSigma[i];
    for (std::size_t i = 0; i < 8; ++i) x[4 + i] = WideLanes{} + key[i];
    for (std::size_t lane = 0; lane < 8; ++lane) {
        const std::uint64_t c = counter + lane;
        x[12][lane] = static_cast<std::uint32_t>(c);
        x[13][lane] = static_cast<std::uint32_t>(c >> 32);
    }
    x[14] = WideLanes{} + static_cast<std::uint32_t>(nonce);
    x[15] = WideLanes{} + static_cast<std::uint32_t>(nonce >> 32);
    twenty_rounds(x);
    // Lanes 0 to 3 are the first four blocks, 4 to 7 the next four.
    std::array<Lanes, 16> low, high;
    for (std::size_t i = 0; i < 16; ++i) {
        low[i] = __builtin_shufflevector(x[i], x[i], 0, 1, 2, 3);
        high[i] = __builtin_shufflevector(x[i], x[i], 4, 5, 6, 7);
    }
    store_blocks(low, out);
    store_blocks(high, out + 256);
}
#endif

}  // namespace

void ChaCha20::refill() {
#ifdef ARDESSA_WIDE_VECTORS
    if (refill_ == Refill::Wide) {
        eight_blocks(key_, nonce_, counter_, buffer_.data());
        counter_ += kBlocksAtOnce;
        at_ = 0;
        return;
    }
#endif
    four_blocks(key_, nonce_, counter_, buffer_.data());
    four_blocks(key_, nonce_, counter_ + 4, buffer_.data() + 256);
    counter_ += kBlocksAtOnce;
    at_ = 0;
}

}  // namespace ardessa
