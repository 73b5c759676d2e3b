/*
 * Turns observed counts into a chi-square statistic and then a p-value. Both tests build their own
 * statistic and degrees of freedom, then share chi_square_p_value, which picks whichever of two
 * expansions converges well for its arguments. goodness_of_fit pools sparse cells first, while
 * uniformity_of_numbers keeps every count as its own cell and corrects the variance instead.
 */
#include "play/chi_square.hpp"

#include <cmath>
#include <limits>

#include "state/game_state.hpp"

namespace ardessa {
namespace {

// Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
double gamma_q_fraction(double a, double x) {
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        // Keeps a vanishing denominator from dividing by zero; the same goes for c below.
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        // Each step multiplies the result by delta, so a delta of 1 means further steps change
        // nothing.
        if (std::fabs(delta - 1) < 1e-15) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// P(a, x) by its series, for x < a + 1.
double gamma_p_series(double a, double x) {
    double sum = 1 / a;
    double term = sum;
    for (int n = 1; n < 10000; ++n) {
        // Each term is the last one times x / (a + n), so no power or factorial is formed that
        // could overflow.
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-16) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

}  // namespace

double chi_square_p_value(double statistic, int df) {
    // Written as a negation so that a NaN statistic also gives 1.
    if (df <= 0 || !(statistic > 0)) return 1;
    // Handled apart because the fraction's exponent would become infinity minus infinity, a NaN.
    if (std::isinf(statistic)) return 0;
    const double a = df / 2.0;
    const double x = statistic / 2.0;
    // With 79 degrees of freedom and a statistic of 60, a is 39.5 and x is 30, below 40.5, so the
    // series is used and its lower tail taken from 1.
    if (x < a + 1) return 1 - gamma_p_series(a, x);
    return gamma_q_fraction(a, x);
}

ChiSquare goodness_of_fit(std::span<const std::uint64_t> observed, std::span<const double> probabilities,
                          double min_expected) {
    ChiSquare out;
    double total = 0;
    for (std::uint64_t o : observed) total += static_cast<double>(o);
    const std::size_t n = std::min(observed.size(), probabilities.size());

    struct Cell {
        double observed = 0, expected = 0;
    };
    std::vector<Cell> cells;
    Cell open;
    int open_start = -1;  // the first cell of the open pool; -1 while it is empty
    for (std::size_t i = 0; i < n; ++i) {
        if (open_start < 0) open_start = static_cast<int>(i);
        open.observed += static_cast<double>(observed[i]);
        open.expected += probabilities[i] * total;
        // With a minimum of 5, expected counts of 3, 1, 4 and 2 close one pool of 8 starting at
        // cell 0; the 2 left over joins it below, making 10.
        if (open.expected >= min_expected) {
            cells.push_back(open);
            out.cell_starts.push_back(open_start);
            open = {};
            open_start = -1;
        }
    }
    if (open_start >= 0) {
        // When no pool ever reached the minimum, the remainder becomes the only cell; df is then 0
        // and the p-value 1.
        if (cells.empty()) {
            cells.push_back(open);
            out.cell_starts.push_back(open_start);
        } else {
            cells.back().observed += open.observed;
            cells.back().expected += open.expected;
        }
    }
    for (const Cell& c : cells) {
        if (c.expected > 0) {
            const double d = c.observed - c.expected;
            out.statistic += d * d / c.expected;
        } else if (c.observed > 0) {
            // Later cells add finite amounts, so the statistic stays infinite.
            out.statistic = std::numeric_limits<double>::infinity();  // a count where none can be
        }
    }
    out.df = static_cast<int>(cells.size()) - 1;
    out.p_value = chi_square_p_value(out.statistic, out.df);
    return out;
}

ChiSquare uniformity_of_numbers(std::span<const std::uint64_t> counts, std::uint64_t games) {
    ChiSquare out;
    const double p = static_cast<double>(kBalls) / kNumbers;
    const double g = static_cast<double>(games);
    const double mean = g * p;
    // Evaluated from the left in double, so kNumbers / (kNumbers - 1) is never an integer
    // division. For 100 games the mean is 25 and the variance about 18.99.
    const double variance = g * p * (1 - p) * kNumbers / (kNumbers - 1);
    // With no games the variance is 0 and the division below would fail; the default result has a
    // p-value of 1.
    if (games == 0) return out;
    for (std::uint64_t c : counts) {
        const double d = static_cast<double>(c) - mean;
        out.statistic += d * d / variance;
    }
    out.df = static_cast<int>(counts.size()) - 1;
    out.p_value = chi_square_p_value(out.statistic, out.df);
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) out.cell_starts.push_back(i);
    return out;
}

}  // namespace ardessa
