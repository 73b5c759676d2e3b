/*
 * Computes the probabilities that the draw's test statistics are measured against when 20 of 80
 * numbers come out fairly. One function steps a chain of how many numbers have been seen, the
 * others are products or sums of closed forms, and the pair variance builds on drawn_together().
 * Nothing is kept between calls, so their order does not matter.
 */
#include "null_distributions.hpp"

#include <cmath>

#include "play/exact_odds.hpp"

namespace ardessa::sim {

std::vector<double> coupon_collector_probabilities(int longest) {
    // seen[m]: the chance that m numbers have been seen after the games so far.
    std::vector<double> seen(kNumbers + 1, 0.0), next(kNumbers + 1, 0.0);
    seen[0] = 1;
    const double all = static_cast<double>(all_draws());
    std::vector<double> out(static_cast<std::size_t>(longest) + 2, 0.0);
    double done_before = 0;
    for (int t = 1; t <= longest; ++t) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int m = 0; m < kNumbers; ++m) {
            if (seen[static_cast<std::size_t>(m)] == 0) continue;
            // d new numbers among the 20: C(80 - m, d) C(m, 20 - d) of the draws.
            for (int d = 0; d <= kBalls && d <= kNumbers - m; ++d) {
                // From m = 0 just d = 20 can happen, so for smaller d this relies on choose()
                // giving 0 when asked for more than there are.
                const double ways = static_cast<double>(choose(kNumbers - m, d)) * static_cast<double>(choose(m, kBalls - d));
                next[static_cast<std::size_t>(m + d)] += seen[static_cast<std::size_t>(m)] * ways / all;
            }
        }
        next[kNumbers] += seen[kNumbers];  // already done stays done
        seen.swap(next);
        // seen[80] is P(T <= t), so its growth over the last game's value is P(T = t).
        out[static_cast<std::size_t>(t)] = seen[kNumbers] - done_before;
        done_before = seen[kNumbers];
    }
    out[static_cast<std::size_t>(longest) + 1] = 1 - done_before;
    return out;
}

std::vector<double> gap_probabilities(int longest) {
    std::vector<double> out(static_cast<std::size_t>(longest) + 1, 0.0);
    const double p = static_cast<double>(kBalls) / kNumbers;
    double none = 1;  // (1 - p)^g
    for (int g = 0; g < longest; ++g) {
        out[static_cast<std::size_t>(g)] = none * p;
        none *= 1 - p;
    }
    // What the loop leaves goes here, so the places sum to 1: for longest = 2 they are 1/4, 3/16
    // and 9/16.
    out[static_cast<std::size_t>(longest)] = none;
    return out;
}

double drawn_together(int count) {
    double p = 1;
    for (int i = 0; i < count; ++i) p *= static_cast<double>(kBalls - i) / (kNumbers - i);
    return p;
}

double pair_interaction_variance() {
    const double p2 = drawn_together(2), p3 = drawn_together(3), p4 = drawn_together(4);
    const double a = p2 * (1 - p2), b = p3 - p2 * p2, c = p4 - p2 * p2;
    return a - 2 * b + c;
}

double binomial_lower_tail(int passes, int tests, double chance) {
    if (passes >= tests) return 1;
    if (passes < 0) return 0;
    long double sum = 0;
    for (int k = 0; k <= passes; ++k) {
        // Logarithms keep the factorials of a large `tests` from overflowing. `chance` has to be
        // above 0, as the k = 0 term would otherwise be 0 times minus infinity.
        const long double log_term = std::lgamma(static_cast<long double>(tests + 1)) -
                                     std::lgamma(static_cast<long double>(k + 1)) -
                                     std::lgamma(static_cast<long double>(tests - k + 1)) +
                                     k * std::log(static_cast<long double>(chance)) +
                                     (tests - k) * std::log1p(-static_cast<long double>(chance));
        sum += std::exp(log_term);
    }
    // Rounding can carry the sum a hair past 1.
    return static_cast<double>(std::min<long double>(sum, 1));
}

}  // namespace ardessa::sim
