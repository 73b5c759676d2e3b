// Chi-square goodness of fit, as a games lab runs it on a sample of games:
// the simulator's reports and the player's view of the recorded draws both
// ask here, so the two can never disagree.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ardessa {

// The chance that a chi-square variable with `df` degrees of freedom is at
// least `statistic` (the upper regularised incomplete gamma function
// Q(df / 2, statistic / 2)). 1 for df <= 0 or a statistic <= 0.
double chi_square_p_value(double statistic, int df);

struct ChiSquare {
    double statistic = 0;
    int df = 0;
    double p_value = 1;
    // The cells after pooling: the first original cell of each, in order.
    std::vector<int> cell_starts;
};

// Pearson's test of observed counts against the probabilities of their
// cells. Neighbouring cells are pooled, from the first upwards, until each
// pooled cell expects at least `min_expected` counts; a remainder that
// expects fewer joins the last pooled cell. df is the pooled cells less one.
ChiSquare goodness_of_fit(std::span<const std::uint64_t> observed, std::span<const double> probabilities,
                          double min_expected = 5.0);

// Uniformity of the 80 numbers over `games` draws of 20 without replacement.
// Within one draw the numbers exclude each other, so the counts vary less
// than Pearson's multinomial model assumes (its statistic averages 60, not
// 79): the statistic is the sum of squared deviations from games / 4 over
// their true variance, games * (1/4)(3/4) * 80/79, which is chi-square with
// 79 degrees of freedom. `counts` holds the count of number k at index k - 1.
ChiSquare uniformity_of_numbers(std::span<const std::uint64_t> counts, std::uint64_t games);

}  // namespace ardessa
