// The lab's battery: its statistics follow the distributions it tests them
// against (over many fair runs each family's statistic averages its degrees
// of freedom), each test catches the fault it is there for, the chunks are
// joined as one sequence, and the thread count changes nothing.
#include "battery.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

#include "battery_tally.hpp"
#include "null_distributions.hpp"
#include "play/draw.hpp"
#include "play/exact_odds.hpp"
#include "state/rng.hpp"

namespace ardessa::sim {
namespace {

using Draw = BatteryRecorder::Draw;

// Twenty distinct numbers by a shuffle of our own (not the game's code), so
// that a fault can be put into them.
Draw fair_draw(Rng& rng) {
    std::array<int, kNumbers> deck{};
    std::iota(deck.begin(), deck.end(), 1);
    Draw z{};
    for (int i = 0; i < kBalls; ++i) {
        const int j = i + rng.uniform(0, kNumbers - 1 - i);
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(j)]);
        z[static_cast<std::size_t>(i)] = deck[static_cast<std::size_t>(i)];
    }
    return z;
}

constexpr std::array<int, kMaxSpots> kMarks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The battery's tests on `games` draws of `next`, cut into chunks of `chunk` games.
std::vector<TestResult> battery_of(int games, const std::function<Draw(int)>& next, int chunk = 1 << 30) {
    BatterySums sums;
    std::vector<ChunkEnds> ends;
    for (int start = 0; start < games; start += chunk) {
        ends.emplace_back();
        BatteryRecorder r(kMarks, static_cast<std::uint64_t>(std::min(chunk, games - start)) / 32, sums, ends.back());
        for (int g = start; g < std::min(games, start + chunk); ++g) r.add_game(next(g));
        r.finish();
        int extra = games;
        while (r.needs_more_trials()) r.add_trial_draw(next(extra++));
    }
    return evaluate_battery(sums, ends);
}

const TestResult& named(const std::vector<TestResult>& tests, const std::string& name) {
    const auto it = std::find_if(tests.begin(), tests.end(), [&](const TestResult& t) { return t.name == name; });
    EXPECT_NE(it, tests.end()) << name;
    return *it;
}

TEST(Battery, EveryFamilyOfStatisticsAveragesItsDegreesOfFreedomOverFairRuns) {
    // Thirty runs of the game's own draws; each family's statistic over its
    // degrees of freedom averages 1, within six standard errors.
    std::map<std::string, std::vector<double>> ratio;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const BatteryResult r = run_battery({20000, seed, 2});
        for (std::size_t i = 0; i + 1 < r.tests.size(); ++i) {
            const TestResult& t = r.tests[i];
            std::string family = t.name.substr(0, t.name.find_first_of(",0123456789"));
            ratio[family].push_back(t.statistic / t.df);
        }
    }
    const std::map<std::string, double> tolerance = {
        {"draw position ", 0.04}, {"the ", 0.2},   {"pairs drawn together", 0.03},
        {"serial correlation", 0.2}, {"runs of wins and losses", 0.5}, {"hits", 0.35},
        {"gaps", 0.04}, {"coupon collector: games until all ", 0.35}, {"order of balls ", 0.3}};
    ASSERT_EQ(ratio.size(), tolerance.size());
    for (const auto& [family, values] : ratio) {
        SCOPED_TRACE(family);
        ASSERT_TRUE(tolerance.count(family));
        const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
        EXPECT_NEAR(mean, 1.0, tolerance.at(family)) << values.size() << " statistics";
    }
}

TEST(Battery, EachTestCatchesTheFaultItIsThereFor) {
    struct Case {
        const char* test;
        std::function<Draw(Rng&, const Draw& last, int game)> draw;
    } cases[] = {
        // The first ball is never above 60.
        {"draw position 1",
         [](Rng& rng, const Draw&, int) {
             for (;;) {
                 Draw z = fair_draw(rng);
                 if (z[0] <= 60) return z;
             }
         }},
        // The first three balls come out smallest first one time in three.
        {"order of balls 1 to 3",
         [](Rng& rng, const Draw&, int g) {
             Draw z = fair_draw(rng);
             if (g % 3 == 0) std::sort(z.begin(), z.begin() + 3);
             return z;
         }},
        // Number 1 follows itself from one game to the next more often.
        {"serial correlation, game to game",
         [](Rng& rng, const Draw& last, int) {
             Draw z = fair_draw(rng);
             const bool had = std::find(last.begin(), last.end(), 1) != last.end();
             if (had && std::find(z.begin(), z.end(), 1) == z.end() && rng.uniform(1, 3) == 1) z[19] = 1;
             return z;
         }},
        // 79 and 80 are drawn together more often than chance allows, each as
        // often as the others.
        {"pairs drawn together",
         [](Rng& rng, const Draw&, int g) {
             for (;;) {
                 Draw z = fair_draw(rng);
                 const bool a = std::find(z.begin(), z.end(), 79) != z.end();
                 const bool b = std::find(z.begin(), z.end(), 80) != z.end();
                 if (a == b || g % 2 == 0) return z;
             }
         }},
        // Number 42 comes every fourth game, never between: a quarter of the
        // games, as it should, but always three apart.
        {"gaps, number 42",
         [](Rng& rng, const Draw&, int g) {
             for (;;) {
                 Draw z = fair_draw(rng);
                 if ((std::find(z.begin(), z.end(), 42) != z.end()) == (g % 4 == 0)) return z;
             }
         }},
        // The two-spot card (1 and 2) wins in every other game at most.
        {"runs of wins and losses, 2 spots",
         [](Rng& rng, const Draw&, int g) {
             for (;;) {
                 Draw z = fair_draw(rng);
                 const bool win = std::find(z.begin(), z.end(), 1) != z.end() && std::find(z.begin(), z.end(), 2) != z.end();
                 if (!win || g % 2 == 0) return z;
             }
         }},
        // The four quarters of the numbers in turn: all 80 seen in every four games.
        {"coupon collector: games until all 80 are seen",
         [](Rng&, const Draw&, int g) {
             Draw z{};
             for (int i = 0; i < kBalls; ++i) z[static_cast<std::size_t>(i)] = 1 + (g % 4) * 20 + (i * 7) % 20;
             return z;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        Rng rng(11);
        Draw last{};
        const auto tests = battery_of(40000, [&](int g) { return last = c.draw(rng, last, g); });
        EXPECT_FALSE(named(tests, c.test).passed) << "p = " << named(tests, c.test).p;
    }
    // And the fair draw of the same shape passes them.
    Rng rng(11);
    const auto fair = battery_of(40000, [&](int) { return fair_draw(rng); });
    for (const Case& c : cases) EXPECT_TRUE(named(fair, c.test).passed) << c.test;
}

TEST(Battery, TooFewPassesFailTheCount) {
    Rng rng(3);
    const auto tests = battery_of(5000, [&](int g) {
        Draw z = fair_draw(rng);
        std::sort(z.begin(), z.end());  // every ordering test and most places fail
        if (g % 2) std::reverse(z.begin(), z.end());
        return z;
    });
    EXPECT_FALSE(tests.back().passed);
    EXPECT_FALSE(battery_verdict(tests).passed);
    EXPECT_EQ(tests.back().df, static_cast<int>(tests.size()) - 1);
    Rng again(3);
    EXPECT_TRUE(battery_of(5000, [&](int) { return fair_draw(again); }).back().passed);
}

// The tests' results with these p-values (the names and statistics do not
// matter to the verdict), the count of passes after them as the battery
// makes it.
std::vector<TestResult> with_p_values(const std::vector<double>& ps) {
    std::vector<TestResult> tests;
    for (std::size_t i = 0; i < ps.size(); ++i)
        tests.push_back({"test " + std::to_string(i), 0, 1, ps[i], ps[i] >= kBatteryLevel});
    const int passes =
        static_cast<int>(std::count_if(tests.begin(), tests.end(), [](const TestResult& t) { return t.passed; }));
    const int n = static_cast<int>(tests.size());
    const double p = binomial_lower_tail(passes, n, 1 - kBatteryLevel);
    tests.push_back({"passes", static_cast<double>(passes), n, p, p >= kBatteryLevel});
    return tests;
}

TEST(BatteryVerdict, OneTestPastTheFamilyWiseFloorFailsWhatTheCountOfPassesAllows) {
    const double floor = kFamilyLevel / 128;  // 7.8e-6
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, double>> low;  // tests given a small p; the others 0.5
        bool count_passed, passed;
        std::vector<std::size_t> past;
    } cases[] = {
        {"all fair", {}, true, true, {}},
        {"one failure at 1 %, far above the floor", {{40, 0.003}}, true, true, {}},
        {"the numbers test at p = 7e-8: one failure, which the count allows", {{20, 7e-8}}, true, false, {20}},
        {"just above the floor", {{7, floor * 1.001}}, true, true, {}},
        {"just at the floor", {{7, floor}}, true, false, {7}},
        // Holm steps down: the second smallest is held against 0.001 / 127,
        // which it is under though not under 0.001 / 128.
        {"two, the second past Holm's second step only",
         {{3, floor * 0.5}, {9, kFamilyLevel / 127 * 0.999}},
         true,
         false,
         {3, 9}},
        {"two, the second above Holm's second step",
         {{3, floor * 0.5}, {9, kFamilyLevel / 127 * 1.001}},
         true,
         false,
         {3}},
        // Holm stops at the first that holds: none below is looked at.
        {"the smallest above the floor stops the steps", {{3, floor * 1.01}, {9, floor * 1.02}}, true, true, {}},
        // Five failures at 1 % come in 0.96 % of fair runs, four in 4 %.
        {"five failures at 1 %: too many for the count, none past the floor",
         {{1, 0.002}, {2, 0.003}, {3, 0.004}, {4, 0.005}, {5, 0.006}},
         false,
         false,
         {}},
        {"four failures at 1 %", {{1, 0.002}, {2, 0.003}, {3, 0.004}, {4, 0.005}}, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> ps(128, 0.5);
        for (const auto& [i, p] : c.low) ps[i] = p;
        const BatteryVerdict v = battery_verdict(with_p_values(ps));
        EXPECT_EQ(v.count_passed, c.count_passed);
        EXPECT_EQ(v.passed, c.passed);
        EXPECT_EQ(v.past, c.past);
        EXPECT_DOUBLE_EQ(v.floor, floor);
    }
}

TEST(Battery, ADrawBiasedInOneNumberPassesTheCountOfPassesButNotTheFloor) {
    // Number 42 (on no card) every fourth game exactly, never between: as
    // often as any other number, but only its gaps and the serial test see
    // it. Two failures in 128 are what chance allows; their p-values are not.
    Rng rng(11);
    const auto tests = battery_of(40000, [&](int g) {
        for (;;) {
            Draw z = fair_draw(rng);
            if ((std::find(z.begin(), z.end(), 42) != z.end()) == (g % 4 == 0)) return z;
        }
    });
    EXPECT_TRUE(tests.back().passed) << "passes " << tests.back().statistic << ", p = " << tests.back().p;
    const BatteryVerdict v = battery_verdict(tests);
    EXPECT_FALSE(v.passed);
    std::vector<std::string> past;
    for (const std::size_t i : v.past) past.push_back(tests[i].name);
    EXPECT_NE(std::find(past.begin(), past.end(), "gaps, number 42"), past.end());
    EXPECT_NE(std::find(past.begin(), past.end(), "serial correlation, game to game"), past.end());
    // The same fair draw passes both.
    Rng again(11);
    EXPECT_TRUE(battery_verdict(battery_of(40000, [&](int) { return fair_draw(again); })).passed);
}

TEST(Battery, ChunksAreJoinedIntoOneSequence) {
    // The same draws in one chunk or cut in three: the order-dependent tests
    // (serial, runs, gaps) see one sequence; only the coupon trials, counted
    // per chunk, differ.
    std::vector<Draw> draws;
    Rng rng(5);
    for (int g = 0; g < 9000; ++g) draws.push_back(fair_draw(rng));
    const auto next = [&](int g) { return draws[static_cast<std::size_t>(g % 9000)]; };
    const auto whole = battery_of(9000, next);
    const auto cut = battery_of(9000, next, 3000);
    ASSERT_EQ(whole.size(), cut.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].name.rfind("coupon", 0) == 0 || whole[i].name.rfind("passes", 0) == 0) continue;
        SCOPED_TRACE(whole[i].name);
        EXPECT_DOUBLE_EQ(whole[i].statistic, cut[i].statistic);
        EXPECT_EQ(whole[i].df, cut[i].df);
    }
}

TEST(Battery, TheSameSeedGivesTheSameResultsOnAnyCountOfThreads) {
    const BatteryResult one = run_battery({150000, 9, 1});
    const BatteryResult four = run_battery({150000, 9, 4});
    ASSERT_EQ(one.tests.size(), four.tests.size());
    ASSERT_EQ(one.tests.size(), 129u);
    for (std::size_t i = 0; i < one.tests.size(); ++i) {
        EXPECT_EQ(one.tests[i].name, four.tests[i].name);
        EXPECT_EQ(one.tests[i].statistic, four.tests[i].statistic) << one.tests[i].name;
    }
    EXPECT_NE(run_battery({150000, 10, 4}).tests[0].statistic, one.tests[0].statistic);
}

TEST(NullDistributions, TheExactOnesByHand) {
    // All 80 seen in four games: the last three draws miss every number drawn
    // before, C(60, 20) C(40, 20) / C(80, 20)^2 times one; never in fewer.
    const std::vector<double> coupon = coupon_collector_probabilities(200);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(coupon[static_cast<std::size_t>(t)], 0) << t;
    const double all = static_cast<double>(all_draws());
    const double four = static_cast<double>(choose(60, 20)) / all * (static_cast<double>(choose(40, 20)) / all) / all;
    EXPECT_NEAR(coupon[4] / four, 1, 1e-9);
    EXPECT_NEAR(std::accumulate(coupon.begin(), coupon.end(), 0.0), 1, 1e-12);
    const std::vector<double> gaps = gap_probabilities(10);
    EXPECT_DOUBLE_EQ(gaps[0], 0.25);
    EXPECT_DOUBLE_EQ(gaps[2], 0.75 * 0.75 * 0.25);
    EXPECT_NEAR(std::accumulate(gaps.begin(), gaps.end(), 0.0), 1, 1e-15);
    EXPECT_DOUBLE_EQ(drawn_together(2), 20.0 * 19 / (80 * 79));
    // Two tests at 0.99: both pass 0.9801, at most one 1.
    EXPECT_NEAR(binomial_lower_tail(1, 2, 0.99), 1 - 0.9801, 1e-12);
    EXPECT_NEAR(binomial_lower_tail(0, 2, 0.99), 0.0001, 1e-12);
    EXPECT_EQ(binomial_lower_tail(2, 2, 0.99), 1);
}

TEST(NullDistributions, PairCountsVaryAsTheirEigenvalueSays) {
    // The variance of a pair count less its share of the two numbers' counts,
    // measured over fair draws, against the exact value: one pair's
    // indicator minus what the 80 numbers' indicators explain of it.
    Rng rng(17);
    const int games = 200000;
    double sum = 0, squares = 0;
    for (int g = 0; g < games; ++g) {
        const Draw z = fair_draw(rng);
        const bool a = std::find(z.begin(), z.end(), 1) != z.end(), b = std::find(z.begin(), z.end(), 2) != z.end();
        // The pure pair part of {1, 2}: its centred indicator less the part the
        // counts of 1 and 2 explain, (r1 + r2) / 78, with r the sum of the
        // centred indicators of the 79 pairs holding that number.
        double row = 0;  // pairs drawn that hold 1 or 2, {1, 2} once
        for (int i = 0; i < kBalls; ++i)
            for (int j = i + 1; j < kBalls; ++j) {
                const int x = z[static_cast<std::size_t>(i)], y = z[static_cast<std::size_t>(j)];
                if (x <= 2 || y <= 2) row += 1;
            }
        const double p2 = drawn_together(2);
        const double ab = a && b ? 1 : 0;
        const double pure = ab - p2 - (row + ab - 2 * (kNumbers - 1) * p2) / (kNumbers - 2);
        sum += pure;
        squares += pure * pure;
    }
    const double variance = squares / games - (sum / games) * (sum / games);
    // That part is the pair's coordinate projected on the 3,080-dimensional
    // space, which keeps 3,080 / 3,160 of a coordinate's square: its variance
    // is the eigenvalue times that.
    EXPECT_NEAR(variance / (pair_interaction_variance() * 3080.0 / 3160.0), 1, 0.03);
}

}  // namespace
}  // namespace ardessa::sim
