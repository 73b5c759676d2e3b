// The one random generator of the game: the ChaCha20 keystream read byte by
// byte, with our own unbiased bounded draw on it, so a seeded run replays the
// same on every standard library and in the browser.
#pragma once

#include <array>
#include <cstdint>

#include "state/chacha20.hpp"
#include "state/keno_numbers.hpp"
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

// The bytes a draw of a span of 1 to 256 keeps: 0 up to this, the largest
// multiple of the span within a byte.
constexpr unsigned bytes_kept(unsigned span) { return 256 - 256 % span; }

// A whole number in [0, span) for a span of 1 to 256, from bytes: the
// largest multiple of span below 256 bytes are kept, each result then has
// the same count of bytes behind it, and the others are drawn again (for 80:
// bytes 0 to 239 are kept, three for each result).
template <class ByteSource>
unsigned bounded_byte_draw(ByteSource& next_byte, unsigned span) {
    const unsigned kept = bytes_kept(span);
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

    // uniform(1, kNumbers), number for number: the same bytes read, each
    // turned into its number (or drawn again) by one look-up.
    int keno_number() {
        for (;;) {
            const int p = kKenoNumberOfByte[stream_.byte()];
            if (p > kNumbers) __builtin_unreachable();  // for the callers' range checks
            if (p != 0) return p;
        }
    }

    // keno_number's bytes in a loop of the caller's: each byte read is
    // handed to `take` as its number, or as 0 for a byte keno_number draws
    // again, until `take` returns false. The same bytes are read, and the
    // same numbers come of them, as by keno_number.
    template <class Take>
    void keno_bytes(Take&& take) {
        for (;;) {
            std::size_t count = 0;
            const std::uint8_t* bytes = stream_.buffered(count);
            for (std::size_t used = 0; used < count;) {
                if (!take(static_cast<int>(kKenoNumberOfByte[bytes[used++]]))) {
                    stream_.skip(used);
                    return;
                }
            }
            stream_.skip(count);
        }
    }

    // The raw stream, for the standard batteries.
    std::uint64_t word() { return stream_.word(); }

private:
    // What bounded_byte_draw makes of each byte for uniform(1, kNumbers); 0
    // for a byte it draws again.
    static constexpr std::array<std::uint8_t, 256> kKenoNumberOfByte = [] {
        std::array<std::uint8_t, 256> out{};
        for (unsigned b = 0; b < bytes_kept(kNumbers); ++b) out[b] = static_cast<std::uint8_t>(1 + b % kNumbers);
        return out;
    }();

    ChaCha20 stream_;
};

}  // namespace ardessa
