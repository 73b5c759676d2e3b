// The test statistics of the simulator and of the recorded draws: p-values
// against the chi-square tables, the pooling of cells that expect few counts,
// and the allowance for the twenty numbers of a draw excluding one another.
#include "play/chi_square.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "state/rng.hpp"

namespace ardessa {
namespace {

TEST(ChiSquare, PValuesMatchTheTables) {
    struct Case {
        double statistic;
        int df;
        double p;
    } cases[] = {
        {3.841458820694124, 1, 0.05},
        {6.634896601021214, 1, 0.01},
        {18.307038053275146, 10, 0.05},
        {2.0, 2, 0.36787944117144233},  // exp(-1)
        {79.0, 79, 0.4788384304},
        {138.0, 79, 4.5254199e-05},
        {0.0, 5, 1.0},
        {5.0, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.statistic) + " on " + std::to_string(c.df));
        EXPECT_NEAR(chi_square_p_value(c.statistic, c.df), c.p, c.p * 1e-6 + 1e-12);
    }
    EXPECT_LT(chi_square_p_value(400, 10), 1e-70);
    EXPECT_GT(chi_square_p_value(400, 10), 0);
}

TEST(ChiSquare, CellsExpectingFewCountsArePooledUpwards) {
    // Expected counts 50, 30, 16, 3, 1 (in 100): the last two together
    // expect fewer than five and join the cell before them.
    const std::vector<std::uint64_t> observed = {48, 33, 12, 6, 1};
    const std::vector<double> p = {0.5, 0.3, 0.16, 0.03, 0.01};
    const ChiSquare c = goodness_of_fit(observed, p);
    EXPECT_EQ(c.cell_starts, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.df, 2);
    const double want = 4.0 / 50 + 9.0 / 30 + 1.0 / 20;  // (48-50)^2/50 + (33-30)^2/30 + (19-20)^2/20
    EXPECT_NEAR(c.statistic, want, 1e-12);
    EXPECT_NEAR(c.p_value, chi_square_p_value(want, 2), 1e-15);

    // A small cell in the middle joins the next ones until they expect five.
    const ChiSquare mid =
        goodness_of_fit(std::vector<std::uint64_t>{60, 2, 3, 35}, std::vector<double>{0.6, 0.02, 0.03, 0.35});
    EXPECT_EQ(mid.cell_starts, (std::vector<int>{0, 1, 3}));
    // Nothing to test with one cell.
    const ChiSquare one = goodness_of_fit(std::vector<std::uint64_t>{3, 1}, std::vector<double>{0.9, 0.1});
    EXPECT_EQ(one.df, 0);
    EXPECT_EQ(one.p_value, 1);
}

TEST(ChiSquare, NumbersDrawnTwentyAtATimeAverageSeventyNineDegrees) {
    // Fair draws without replacement: the statistic should average its 79
    // degrees of freedom, where Pearson's multinomial form would average 60.
    Rng rng(11);
    double total = 0;
    constexpr int kRuns = 200;
    for (int run = 0; run < kRuns; ++run) {
        std::array<std::uint64_t, 80> counts{};
        constexpr int kGames = 400;
        for (int g = 0; g < kGames; ++g) {
            std::array<bool, 81> drawn{};
            for (int k = 0; k < 20;) {
                const int p = rng.uniform(1, 80);
                if (drawn[static_cast<std::size_t>(p)]) continue;
                drawn[static_cast<std::size_t>(p)] = true;
                ++counts[static_cast<std::size_t>(p - 1)];
                ++k;
            }
        }
        const ChiSquare c = uniformity_of_numbers(counts, kGames);
        EXPECT_EQ(c.df, 79);
        total += c.statistic;
    }
    // The mean of 200 runs has a standard error of sqrt(2 * 79 / 200) = 0.89.
    EXPECT_NEAR(total / kRuns, 79, 4.5);
}

}  // namespace
}  // namespace ardessa
