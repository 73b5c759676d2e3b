// What the lab's battery measures against: the distributions a fair draw of
// 20 numbers out of 80 gives each of its statistics, exactly where they are
// known exactly.
#pragma once

#include <cstdint>
#include <vector>

namespace ardessa::sim {

// Games until all 80 numbers have been seen, counted from a fresh start:
// P(T = t) for t = 0 to `longest`, and P(T > longest) in the last place.
// From the chain of how many numbers have been seen (each draw adds
// hypergeometrically many new ones), so every term is a sum of positive ones.
std::vector<double> coupon_collector_probabilities(int longest);

// The gap between two draws of one number, in games without it: geometric,
// P(g) = (3/4)^g (1/4), for g = 0 to `longest` - 1, and P(g >= longest) last.
std::vector<double> gap_probabilities(int longest);

// The chance that a number is drawn in one game, and that two, three and four
// given numbers all are: 20/80, (20 * 19) / (80 * 79), ...
double drawn_together(int count);

// The variance, per game, of the pair counts' part that the 80 numbers'
// counts do not explain: the eigenvalue of the pair indicators' covariance
// on its 3,080-dimensional eigenspace (a - 2b + c, with a the variance of
// one pair's indicator, b the covariance of two pairs sharing a number, c of
// two disjoint pairs).
double pair_interaction_variance();

// P(X <= passes) for X binomial with `tests` trials of chance `chance`.
double binomial_lower_tail(int passes, int tests, double chance);

}  // namespace ardessa::sim
