/*
 * Plays games in one loop and tallies them as it goes. A generator seeded once per call feeds a
 * bounded draw, which picks each game's balls out of a deck that carries over from game to game.
 * The same arguments therefore give the same tally.
 */
#include "bare_loop.hpp"

#include <array>
#include <bit>

#include "play/paytable.hpp"

namespace ardessa::bench {
namespace {

class Xoshiro256StarStar {
public:
    // The four words come from four different inputs through a one-to-one mix, so at most one can
    // be zero. The all-zero state, from which xoshiro would never leave, cannot arise, even from
    // seed 0.
    explicit Xoshiro256StarStar(std::uint64_t seed) {
        for (auto& w : s_) {  // SplitMix64, as its authors seed it
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            w = z ^ (z >> 31);
        }
    }
    std::uint64_t operator()() {
        const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = std::rotl(s_[3], 45);
        return result;
    }

private:
    std::array<std::uint64_t, 4> s_{};
};

// Lemire's nearly divisionless bounded draw: [0, span), unbiased.
__extension__ typedef unsigned __int128 Wide;
inline std::uint32_t below(Xoshiro256StarStar& g, std::uint32_t span) {
    Wide m = static_cast<Wide>(g()) * span;
    auto low = static_cast<std::uint64_t>(m);
    if (low < span) {
        // The wrap makes this 2^64 mod span. It is below span, so the division is needed only past
        // the test above. For span 80 it is 16: low halves 0 to 15 are drawn again.
        const std::uint64_t threshold = (0 - static_cast<std::uint64_t>(span)) % span;
        while (low < threshold) {
            m = static_cast<Wide>(g()) * span;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 64);
}

}  // namespace

sim::Tally bare_games(int spots, std::uint64_t seed, std::uint64_t games) {
    sim::Tally t;
    Xoshiro256StarStar g(seed);
    std::array<std::uint8_t, kNumbers> deck{};  // numbers 0 to 79; any order is a fair start
    for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = static_cast<std::uint8_t>(i);
    // Ten spots give 1023, bits 0 to 9.
    const std::uint64_t marks = (std::uint64_t{1} << spots) - 1;  // numbers 1 to spots
    const auto& pays = kPaytable[static_cast<std::size_t>(spots - kMinSpots)];
    for (std::uint64_t n = 0; n < games; ++n) {
        std::uint64_t low = 0;  // numbers 1 to 64 drawn; the marks are all among them
        for (std::uint32_t i = 0; i < kBalls; ++i) {
            const std::uint32_t j = i + below(g, kNumbers - i);
            const std::uint8_t v = deck[j];
            // The swap keeps the deck a permutation, so no number comes twice in a game and the
            // next game needs no reset.
            deck[j] = deck[i];
            deck[i] = v;
            ++t.numbers[v];
            low |= v < 64 ? std::uint64_t{1} << v : 0;
        }
        const int hits = std::popcount(low & marks);
        ++t.hits[static_cast<std::size_t>(hits)];
        const auto paid = static_cast<std::uint64_t>(pays[static_cast<std::size_t>(hits)]);
        t.paid += paid;
        t.paid_squares += paid * paid;
        t.wins += paid > 0 ? 1 : 0;
        t.runs.add(paid > 0);
    }
    t.games = games;
    return t;
}

}  // namespace ardessa::bench
