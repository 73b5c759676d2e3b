// The one random generator of the game: the ChaCha20 keystream read byte by
// byte, with our own unbiased bounded draw on it, so a seeded run replays the
// same on every standard library and in the browser.
#pragma once

#include <cstdint>

#include "state/chacha20.hpp"
#include "state/rng_seed.hpp"

namespace ardessa {

// A whole number in [0, span) from a source of uniform 64-bit words, every
// value equally likely. 2^64 is not a multiple of most spans: the
// 2^64 mod span smallest words would make the lowest results likelier, so
// they are drawn again.
template <class Engine>
std::uint64_t bounded_draw(Engine& engine, std::uint64_t span) {
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t v;
    do {
        v = engine();
    } while (v < threshold);
    return v % span;
}

// A whole number in [0, span) for a span of 1 to 256, from bytes: the
// largest multiple of span below 256 bytes are kept, each result then has
// the same count of bytes behind it, and the others are drawn again (for 80:
// bytes 0 to 239 are kept, three for each result).
template <class ByteSource>
unsigned bounded_byte_draw(ByteSource& next_byte, unsigned span) {
    const unsigned kept = 256 - 256 % span;
    for (;;) {
        const unsigned b = next_byte();
        if (b < kept) return b % span;
    }
}

class Rng {
public:
    explicit Rng(const RngSeed& seed = RngSeed::of_number(1)) : stream_(seed.key, seed.stream) {}
    explicit Rng(std::uint64_t n) : Rng(RngSeed::of_number(n)) {}
    void seed(const RngSeed& s) { stream_ = ChaCha20(s.key, s.stream); }

    // A whole number from lo to hi inclusive, every value equally likely. A
    // span of up to 256 takes a byte (and another for each byte rejected), a
    // larger one eight.
    int uniform(int lo, int hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        if (span <= 256) {
            const auto next = [this] { return stream_.byte(); };
            return lo + static_cast<int>(bounded_byte_draw(next, static_cast<unsigned>(span)));
        }
        const auto next = [this] { return stream_.word(); };
        return static_cast<int>(lo + static_cast<std::int64_t>(bounded_draw(next, span)));
    }

    // The raw stream, for the standard batteries.
    std::uint64_t word() { return stream_.word(); }

private:
    ChaCha20 stream_;
};

}  // namespace ardessa
