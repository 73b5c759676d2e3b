// The draw is fair and replays the same everywhere: the generator is the
// ChaCha20 keystream as documented, the bounded choices have no modulo bias,
// every draw is twenty distinct numbers, and hit counts over a large sample
// follow the exact distribution. The first draws of a fixed seed are pinned,
// so that any change to the generator or to how the game uses it shows here.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "play/chi_square.hpp"
#include "play/draw.hpp"
#include "play/entry_reset.hpp"
#include "play/exact_odds.hpp"
#include "play/settlement.hpp"
#include "sim_table.hpp"
#include "simulation.hpp"
#include "state/rng.hpp"

namespace ardessa {
namespace {

// A game state just entered, bet 1 at 1 cent, with these numbers marked.
GameState table_with(std::initializer_list<int> marks) {
    GameState s;
    s.denom = 1;
    s.credit = 500;
    reset_on_entry(s);
    s.bet = 1;
    for (int k : marks) s.n[static_cast<std::size_t>(k)] = Marked;
    s.numberspicked = static_cast<int>(marks.size());
    return s;
}

// START and every tick of the draw, numbers from `next`; the drawn list.
template <class Next>
std::array<int, kBalls> play_draw(GameState& s, Next&& next) {
    start_game(s);
    while (ball_tick(s, next) != BallTick::Over) {
    }
    std::array<int, kBalls> out{};
    for (int i = 1; i <= kBalls; ++i) out[static_cast<std::size_t>(i - 1)] = s.z[static_cast<std::size_t>(i)];
    return out;
}

TEST(FairDraw, ASeededRunsNumbersAreTheCiphersBytesAsDocumented) {
    // `--seed N`: the key is N's eight bytes, little-endian, then zeros; the
    // nonce and the counter are 0. A byte of 240 or more is drawn again;
    // otherwise the number is 1 + byte mod 80. Rebuilt here from the
    // library's keystream, so a lab can do the same with any ChaCha20.
    ASSERT_GE(sodium_init(), 0);
    for (const std::uint64_t n : {0ULL, 1ULL, 4ULL, 20261224ULL, 0xfedcba9876543210ULL}) {
        SCOPED_TRACE(n);
        std::array<std::uint8_t, 32> key{};
        for (std::size_t i = 0; i < 8; ++i) key[i] = static_cast<std::uint8_t>(n >> (8 * i));
        const std::array<std::uint8_t, 8> nonce{};
        std::vector<std::uint8_t> stream(4096, 0);
        ASSERT_EQ(crypto_stream_chacha20(stream.data(), stream.size(), nonce.data(), key.data()), 0);
        Rng rng(n);
        std::size_t at = 0;
        for (int i = 0; i < 1000; ++i) {
            while (stream[at] >= 240) ++at;
            ASSERT_EQ(draw_number(rng), 1 + stream[at] % 80) << "choice " << i;
            ++at;
        }
    }
}

TEST(FairDraw, TheDrawsLookUpIsTheBoundedChoiceOfOneToEighty) {
    // The same seed, the same calls: draw_number's look-up gives what
    // uniform(1, 80) gives, between choices of other spans on the same stream.
    for (const std::uint64_t n : {1ULL, 77ULL}) {
        Rng looked_up(n), bounded(n);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(draw_number(looked_up), bounded.uniform(1, kNumbers)) << "choice " << i;
            if (i % 7 == 0) {
                ASSERT_EQ(looked_up.uniform(1, 6), bounded.uniform(1, 6));
            }
            if (i % 11 == 0) {
                ASSERT_EQ(looked_up.word(), bounded.word());
            }
        }
    }
}

// Hands out the given words, then counts up from 1000.
struct Words {
    std::vector<std::uint64_t> list;
    std::size_t at = 0;
    std::uint64_t operator()() { return at < list.size() ? list[at++] : 1000 + at++; }
};

TEST(FairDraw, TheBoundedChoiceRejectsTheWordsThatWouldFavourLowResults) {
    // 2^64 = 16 (mod 80): the sixteen words below 16 are drawn again, and
    // each result then has exactly (2^64 - 16) / 80 words behind it.
    EXPECT_EQ((0 - std::uint64_t{80}) % 80, 16u);
    for (std::uint64_t span = 1; span <= 5000; ++span) {
        const std::uint64_t rejected = (0 - span) % span;
        ASSERT_LT(rejected, span);
        ASSERT_EQ((UINT64_MAX - rejected + 1) % span, 0u) << span;  // the accepted words split evenly
    }
    Words w{{0, 15, 3, 16}};
    EXPECT_EQ(bounded_draw(w, 80), 16u);  // 0, 15 and 3 were rejected
    EXPECT_EQ(w.at, 4u);
    Words top{{UINT64_MAX, 96, 17}};
    EXPECT_EQ(bounded_draw(top, 80), 15u);  // (2^64 - 1) mod 80
    EXPECT_EQ(bounded_draw(top, 80), 16u);
    EXPECT_EQ(bounded_draw(top, 80), 17u);
    Words any{{0, 1, 2}};
    EXPECT_EQ(bounded_draw(any, 1), 0u);  // a span of one rejects nothing
    EXPECT_EQ(any.at, 1u);
}

// Hands out the given bytes, then counts up from 0.
struct Bytes {
    std::vector<unsigned> list;
    std::size_t at = 0;
    unsigned operator()() { return at < list.size() ? list[at++] : static_cast<unsigned>(at++ % 256); }
};

TEST(FairDraw, TheByteChoiceKeepsAWholeNumberOfBytesForEveryResult) {
    // For 80: bytes 0 to 239 are kept, three behind each number; 240 to 255
    // are drawn again.
    for (unsigned span = 1; span <= 256; ++span) {
        std::array<int, 256> behind{};
        for (unsigned b = 0; b < 256; ++b) {
            Bytes one{{b, 0}};
            const unsigned r = bounded_byte_draw(one, span);
            ASSERT_LT(r, span);
            if (one.at == 1) ++behind[r];  // kept at once
        }
        const int each = 256 / static_cast<int>(span);
        for (unsigned r = 0; r < span; ++r) ASSERT_EQ(behind[r], each) << "span " << span << ", result " << r;
    }
    Bytes b{{240, 255, 250, 239, 0, 79, 80, 159, 160}};
    EXPECT_EQ(bounded_byte_draw(b, 80), 79u);  // 240, 255 and 250 were drawn again
    EXPECT_EQ(b.at, 4u);
    for (unsigned expected : {0u, 79u, 0u, 79u, 0u}) EXPECT_EQ(bounded_byte_draw(b, 80), expected);
}

TEST(FairDraw, TheFirstNumbersOfAFixedSeedArePinned) {
    Rng rng(20261224);
    std::vector<int> first;
    for (int i = 0; i < 24; ++i) first.push_back(draw_number(rng));
    EXPECT_EQ(first, (std::vector<int>{69, 52, 70, 68, 20, 58, 74, 11, 11, 30, 14, 24,
                                       47, 10, 60, 44, 32, 80, 3,  17, 17, 25, 64, 57}));

    // The first two games of that seed with 1 to 10 marked, as START and the
    // ticks play them: the first takes 22 choices (11 and 17 come twice), the
    // second 25, five of them repeats.
    Rng game_rng(20261224);
    int choices = 0;
    const auto next = [&] {
        ++choices;
        return draw_number(game_rng);
    };
    GameState s = table_with({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto drawn = play_draw(s, next);
    EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.end()),
              (std::vector<int>{69, 52, 70, 68, 20, 58, 74, 11, 30, 14, 24, 47, 10, 60, 44, 32, 80, 3, 17, 25}));
    EXPECT_EQ(s.hit, 2);
    EXPECT_EQ(choices, 22);
    settle_game(s);
    close_game(s);
    drawn = play_draw(s, next);
    EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.end()),
              (std::vector<int>{64, 57, 28, 6, 20, 47, 80, 79, 25, 70, 19, 44, 46, 9, 58, 43, 73, 10, 69, 26}));
    EXPECT_EQ(s.hit, 3);
    EXPECT_EQ(choices, 47);
}

TEST(FairDraw, EveryDrawIsTwentyDistinctNumbersFromOneToEighty) {
    for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
        Rng rng(seed * 0x9e3779b97f4a7c15ULL);
        GameState s = table_with({3, 17, 44, 80});
        for (int game = 0; game < 3; ++game) {  // the first game of a visit and repeats
            const auto drawn = play_draw(s, [&] { return draw_number(rng); });
            std::array<bool, kNumbers + 1> seen{};
            int hits = 0;
            for (int p : drawn) {
                ASSERT_GE(p, 1) << "seed " << seed;
                ASSERT_LE(p, 80) << "seed " << seed;
                ASSERT_FALSE(seen[static_cast<std::size_t>(p)]) << "seed " << seed << " drew " << p << " twice";
                seen[static_cast<std::size_t>(p)] = true;
                hits += (p == 3 || p == 17 || p == 44 || p == 80) ? 1 : 0;
            }
            ASSERT_EQ(s.hit, hits) << "seed " << seed;
            settle_game(s);
            close_game(s);
        }
    }
}

// One chance in ten million of failing a fair draw, on a fixed seed so the
// outcome is the same on every run.
constexpr double kAlarm = 1e-7;

ChiSquare hit_fit(const std::array<std::uint64_t, kMaxSpots + 1>& hits, int spots) {
    std::vector<double> p;
    for (int h = 0; h <= spots; ++h) p.push_back(hit_probability(spots, h));
    return goodness_of_fit(std::span(hits).first(static_cast<std::size_t>(spots + 1)), p);
}

TEST(FairDraw, HitCountsFollowTheExactDistributionOverALargeSample) {
    for (int spots = 2; spots <= 10; ++spots) {
        SCOPED_TRACE("spots " + std::to_string(spots));
        const sim::Tally t = sim::play_chunk(spots, RngSeed::of_number(99 + static_cast<std::uint64_t>(spots)), 200000);
        const ChiSquare fit = hit_fit(t.hits, spots);
        EXPECT_GT(fit.p_value, kAlarm) << "chi-square " << fit.statistic << " on " << fit.df << " df";
        EXPECT_GE(fit.df, 2);
        const ChiSquare numbers = uniformity_of_numbers(t.numbers, t.games);
        EXPECT_GT(numbers.p_value, kAlarm) << "chi-square " << numbers.statistic;
    }
}

TEST(FairDraw, TheSameTestCatchesADrawThatLeansTowardsTheMarks) {
    // Once in forty choices the number is the first marked one not drawn yet:
    // a lean the test must see in a sample of the same size.
    Rng rng(5);
    GameState s = table_with({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::array<std::uint64_t, kMaxSpots + 1> hits{};
    for (int game = 0; game < 200000; ++game) {
        play_draw(s, [&] {
            if (rng.uniform(1, 40) == 1)
                for (int k = 1; k <= 10; ++k)
                    if (s.n[static_cast<std::size_t>(k)] == Marked) return k;
            return draw_number(rng);
        });
        ++hits[static_cast<std::size_t>(s.hit)];
        settle_game(s);
        close_game(s);
    }
    EXPECT_LT(hit_fit(hits, 10).p_value, kAlarm);
}

}  // namespace
}  // namespace ardessa
