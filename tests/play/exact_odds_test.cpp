// The exact odds every figure of the game and the simulator comes from: the
// hypergeometric distribution of hits, held against the formula computed
// another way, and the chance of a win and the return it gives with the
// paytable, worked out by hand for two and three spots.
#include "play/exact_odds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "play/paytable.hpp"

namespace ardessa {
namespace {

TEST(ExactOdds, EveryDrawIsCountedOnce) {
    EXPECT_EQ(all_draws(), 3535316142212174320ULL);  // C(80, 20)
    EXPECT_EQ(choose(5, 2), 10u);
    EXPECT_EQ(choose(80, 1), 80u);
    EXPECT_EQ(choose(3, 5), 0u);
    for (int spots = 2; spots <= 10; ++spots) {
        SCOPED_TRACE(spots);
        std::uint64_t ways = 0;
        for (int h = 0; h <= spots; ++h) ways += hit_ways(spots, h);
        EXPECT_EQ(ways, all_draws());  // the hits of every draw, exactly once
    }
}

TEST(ExactOdds, TheReturnOfTwoAndThreeSpotsByHand) {
    // Two spots: both are among the twenty drawn with chance (20 * 19) / (80 * 79)
    // = 19/316, and pay 15: 285/316.
    const Fraction two = exact_return(2);
    EXPECT_EQ(two.numerator, 285u);
    EXPECT_EQ(two.denominator, 316u);
    EXPECT_DOUBLE_EQ(exact_rtp(2), 285.0 / 316.0);
    // Three spots: all three with chance (20 * 19 * 18) / (80 * 79 * 78) =
    // 6840/492960 at 48, two of them with 3 * (20 * 19 * 60) / (80 * 79 * 78)
    // = 68400/492960 at 2: (328320 + 136800) / 492960 = 969/1027.
    const Fraction three = exact_return(3);
    EXPECT_EQ(three.numerator, 969u);
    EXPECT_EQ(three.denominator, 1027u);
    EXPECT_DOUBLE_EQ(exact_rtp(3), 969.0 / 1027.0);
    EXPECT_DOUBLE_EQ(hit_probability(3, 3), 6840.0 / 492960.0);
}

TEST(ExactOdds, SpreadAndWinningChanceOfTwoSpots) {
    // One outcome pays: payout 15 with chance q = 19/316.
    const double q = 19.0 / 316.0;
    EXPECT_NEAR(exact_payout_sd(2), 15 * std::sqrt(q * (1 - q)), 1e-12);
    EXPECT_NEAR(exact_win_probability(2), q, 1e-15);
    for (int spots = 2; spots <= 10; ++spots) {
        double p = 0;
        for (int h = *lowest_paying_hits(spots); h <= spots; ++h) p += hit_probability(spots, h);
        EXPECT_NEAR(exact_win_probability(spots), p, 1e-15) << spots;
    }
}

// C(n, k) in floating point by the log-gamma function: nothing shared with
// the exact table.
long double choose_by_gamma(int n, int k) {
    return std::exp(std::lgamma(static_cast<long double>(n + 1)) - std::lgamma(static_cast<long double>(k + 1)) -
                    std::lgamma(static_cast<long double>(n - k + 1)));
}

TEST(ExactOdds, EveryChanceIsTheHypergeometricFormulas) {
    // Marking s of 80 and drawing 20 are interchangeable: h hits is h of the
    // twenty drawn among the s marked, C(20, h) C(60, s - h) / C(80, s), the
    // formula the other way round from the one the table counts by.
    for (int spots = 2; spots <= 10; ++spots) {
        SCOPED_TRACE("spots " + std::to_string(spots));
        long double rtp = 0, win = 0;
        for (int h = 0; h <= spots; ++h) {
            const long double p = choose_by_gamma(20, h) * choose_by_gamma(60, spots - h) / choose_by_gamma(80, spots);
            EXPECT_NEAR(hit_probability(spots, h) / static_cast<double>(p), 1.0, 1e-12) << h << " hits";
            const Fraction f = hit_chance(spots, h);
            EXPECT_NEAR(static_cast<double>(f.numerator) / static_cast<double>(f.denominator) / static_cast<double>(p),
                        1.0, 1e-12);
            rtp += p * multiplier(spots, h).value_or(0);
            if (multiplier(spots, h)) win += p;
        }
        EXPECT_NEAR(exact_rtp(spots), static_cast<double>(rtp), 1e-12);
        EXPECT_NEAR(exact_win_probability(spots), static_cast<double>(win), 1e-12);
        EXPECT_NEAR(win_chance(spots).value(), static_cast<double>(win), 1e-12);
    }
}

TEST(ExactOdds, ATableOfOddsHasEveryCountOfHitsWithItsPay) {
    for (int spots = 2; spots <= 10; ++spots) {
        SCOPED_TRACE("spots " + std::to_string(spots));
        const SpotOdds o = spot_odds(spots);
        EXPECT_EQ(o.spots, spots);
        ASSERT_EQ(o.lines, spots + 1);
        std::uint64_t ways = 0;
        for (int h = 0; h <= spots; ++h) {
            const HitOdds& line = o.by_hits[static_cast<std::size_t>(h)];
            EXPECT_EQ(line.hits, h);
            EXPECT_EQ(line.multiplier, multiplier(spots, h).value_or(0));
            EXPECT_EQ(line.ways, hit_ways(spots, h));
            EXPECT_EQ(line.chance, hit_chance(spots, h));
            ways += line.ways;
        }
        EXPECT_EQ(ways, all_draws());
        EXPECT_EQ(o.win, win_chance(spots));
        EXPECT_EQ(o.rtp, exact_return(spots));
    }
    // In lowest terms: two spots, both hit, 19/316; a win is that, too.
    EXPECT_EQ(hit_chance(2, 2), (Fraction{19, 316}));
    EXPECT_EQ(win_chance(2), (Fraction{19, 316}));
    EXPECT_EQ(spot_odds(1).lines, 0);  // no such game
    EXPECT_EQ(spot_odds(11).lines, 0);
}

TEST(ExactOdds, AGainLeavesOutOnlyTheGamesThatGiveTheStakeBack) {
    // Only 7 spots with 3 hits and 9 spots with 4 pay 1 x the bet.
    struct Case {
        int spots, stake_back_hits;
    } cases[] = {{2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}, {7, 3}, {8, -1}, {9, 4}, {10, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("spots " + std::to_string(c.spots));
        const Fraction gain = gain_chance(c.spots);
        EXPECT_EQ(spot_odds(c.spots).gain, gain);
        if (c.stake_back_hits < 0) {
            EXPECT_EQ(gain, win_chance(c.spots));
            continue;
        }
        // Exactly: the draws of more hits than the stake given back, in lowest terms.
        std::uint64_t ways = 0;
        for (int h = c.stake_back_hits + 1; h <= c.spots; ++h) ways += hit_ways(c.spots, h);
        const std::uint64_t g = std::gcd(ways, all_draws());
        EXPECT_EQ(gain, (Fraction{ways / g, all_draws() / g}));
        EXPECT_LT(gain.value(), win_chance(c.spots).value());
    }
}

}  // namespace
}  // namespace ardessa
