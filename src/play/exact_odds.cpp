#include "play/exact_odds.hpp"

#include <cmath>
#include <numeric>

namespace ardessa {
namespace {

// Pascal's triangle up to k = 20: no entry exceeds C(80, 20) < 2^62, so
// every sum on the way is exact.
constexpr auto kChoose = [] {
    std::array<std::array<std::uint64_t, kBalls + 1>, kNumbers + 1> c{};
    for (int n = 0; n <= kNumbers; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= kBalls && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    return c;
}();

Fraction reduced(std::uint64_t num, std::uint64_t den) {
    if (num == 0 || den == 0) return {0, 1};
    const std::uint64_t g = std::gcd(num, den);
    return {num / g, den / g};
}

}  // namespace

// In plain doubles, so that every platform gives the same bits (a long
// double is 80 bits here and 128 in the browser).
double Fraction::value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }

std::uint64_t choose(int n, int k) {
    if (n < 0 || n > kNumbers || k < 0 || k > kBalls || k > n) return 0;
    return kChoose[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

std::uint64_t all_draws() { return choose(kNumbers, kBalls); }

std::uint64_t hit_ways(int spots, int hits) {
    if (spots < 0 || spots > kMaxSpots || hits < 0 || hits > spots) return 0;
    // A count of some of the C(80, 20) draws, so it fits in 64 bits.
    return choose(spots, hits) * choose(kNumbers - spots, kBalls - hits);
}

double hit_probability(int spots, int hits) { return hit_chance(spots, hits).value(); }

Fraction hit_chance(int spots, int hits) { return reduced(hit_ways(spots, hits), all_draws()); }

Fraction win_chance(int spots) {
    std::uint64_t ways = 0;
    for (int h = 0; h <= spots; ++h)
        if (multiplier(spots, h)) ways += hit_ways(spots, h);
    return reduced(ways, all_draws());
}

Fraction gain_chance(int spots) {
    std::uint64_t ways = 0;
    for (int h = 0; h <= spots; ++h)
        if (const auto m = multiplier(spots, h); m && !returns_no_more_than_stake(*m, 1)) ways += hit_ways(spots, h);
    return reduced(ways, all_draws());
}

Fraction exact_return(int spots) {
    std::uint64_t num = 0;
    for (int h = 0; h <= spots; ++h) {
        std::uint64_t term = 0;
        const std::uint64_t m = static_cast<std::uint64_t>(multiplier(spots, h).value_or(0));
        // Overflow would need a return of more than five times the bet.
        if (__builtin_mul_overflow(m, hit_ways(spots, h), &term) || __builtin_add_overflow(num, term, &num)) return {};
    }
    return reduced(num, all_draws());
}

double exact_rtp(int spots) { return exact_return(spots).value(); }

double exact_payout_sd(int spots) {
    long double second = 0;
    for (int h = 0; h <= spots; ++h) {
        const long double m = multiplier(spots, h).value_or(0);
        second += m * m * static_cast<long double>(hit_ways(spots, h));
    }
    second /= static_cast<long double>(all_draws());
    const long double mean = exact_rtp(spots);
    return static_cast<double>(std::sqrt(second - mean * mean));
}

double exact_win_probability(int spots) { return win_chance(spots).value(); }

SpotOdds spot_odds(int spots) {
    SpotOdds out;
    out.spots = spots;
    if (spots < kMinSpots || spots > kMaxSpots) return out;
    out.lines = spots + 1;
    for (int h = 0; h <= spots; ++h) {
        HitOdds& line = out.by_hits[static_cast<std::size_t>(h)];
        line.hits = h;
        line.multiplier = multiplier(spots, h).value_or(0);
        line.ways = hit_ways(spots, h);
        line.chance = hit_chance(spots, h);
    }
    out.win = win_chance(spots);
    out.gain = gain_chance(spots);
    out.rtp = exact_return(spots);
    return out;
}

}  // namespace ardessa
