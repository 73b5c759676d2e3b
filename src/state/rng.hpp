// The one random generator of the game. A standard engine with our own
// unbiased bounded draw, so a seeded run replays the same on every library.
#pragma once

#include <cstdint>
#include <random>

namespace ardessa {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    // A whole number from lo to hi inclusive, every value equally likely.
    int uniform(int lo, int hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        // 2^64 mod span values at the bottom would make some results more
        // likely; draw again when one comes up.
        const std::uint64_t threshold = (0 - span) % span;
        std::uint64_t v;
        do {
            v = engine_();
        } while (v < threshold);
        return lo + static_cast<int>(v % span);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace ardessa
