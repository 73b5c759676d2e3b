// Money in whole cents. The state keeps dollars as real numbers (as the save
// file stores them); every change goes through cents so nothing drifts: a
// dollar value made by from_cents is the double nearest to its decimal text,
// so $20.21 less 21 cents is exactly 20.0 and reads back from the file as such.
#pragma once

#include <cmath>
#include <optional>

namespace ardessa {

// The seven denominations, in cents per credit.
inline constexpr int kDenominations[] = {1, 2, 5, 10, 25, 50, 100};

// Comparisons of money in cents hold sums at 2^53 cents (about $90 trillion).
inline constexpr long long kMaxCents = 9007199254740992LL;

// Money is counted in whole cents below 2^50 cents (about $11 trillion): up
// to there a dollar value and its count of cents turn into each other
// exactly. Past it only an edited file holds such sums; they are kept to a
// double's precision, never cut.
inline constexpr double kExactCents = 1125899906842624.0;

// Whether `dollars` is counted exactly in whole cents (not a number counts as 0).
inline bool exact_in_cents(double dollars) { return !(std::fabs(dollars * 100.0) >= kExactCents); }

inline bool is_denomination(double cents) {
    for (int d : kDenominations)
        if (cents == d) return true;
    return false;
}

// Dollars to whole cents, to the nearest cent; not a number counts as 0, and
// sums beyond the exact range are held at its ends (for comparisons).
inline long long to_cents(double dollars) {
    const double cents = dollars * 100.0;
    if (std::isnan(cents)) return 0;
    if (cents >= static_cast<double>(kMaxCents)) return kMaxCents;
    if (cents <= -static_cast<double>(kMaxCents)) return -kMaxCents;
    // std::llround without the library call (every game takes a dozen): the
    // whole part fits, the fraction left over is exact, halves go away from 0.
    const auto whole = static_cast<long long>(cents);
    const double fraction = cents - static_cast<double>(whole);
    return whole + static_cast<long long>(fraction >= 0.5) - static_cast<long long>(fraction <= -0.5);
}
inline double from_cents(long long cents) { return static_cast<double>(cents) / 100.0; }

// dollars + cents, exact to the cent (beyond the exact range, as near as a
// double holds it).
inline double add_cents(double dollars, long long cents) {
    if (!exact_in_cents(dollars)) return dollars + static_cast<double>(cents) / 100.0;
    return from_cents(to_cents(dollars) + cents);
}
// a + b in dollars, exact to the cent (beyond the exact range, as near as a
// double holds it).
inline double add_dollars(double a, double b) {
    if (!exact_in_cents(a) || !exact_in_cents(b)) return a + b;
    return from_cents(to_cents(a) + to_cents(b));
}

// Dollars per credit for a denomination; nullopt for a value not in the table.
inline std::optional<double> denom_to_dollars(int denom) {
    if (!is_denomination(denom)) return std::nullopt;
    return from_cents(denom);
}

// Money in whole credits at `denom` cents a credit, to the nearest whole
// credit; an exact half goes up (away from zero): $12.50 at $1 is 13.
inline long long credits_of(double dollars, int denom) {
    if (denom <= 0) return 0;
    if (!exact_in_cents(dollars)) {
        const double credits = std::round(dollars * 100.0 / denom);
        constexpr double kMost = 9.2e18;  // within a long long
        return static_cast<long long>(credits > kMost ? kMost : credits < -kMost ? -kMost : credits);
    }
    const long long cents = to_cents(dollars);
    const long long twice = 2 * cents;
    const long long d2 = 2LL * denom;
    if (cents >= 0) return (twice + denom) / d2;
    return -((-twice + denom) / d2);
}

// The same at `denom2` dollars a credit (the rate fixed when the game screen
// was entered).
inline long long credits_at(double dollars, double denom2) {
    const long long rate = to_cents(denom2);
    if (rate <= 0 || rate > 100000) return 0;  // no such denomination
    return credits_of(dollars, static_cast<int>(rate));
}

// Credits (a stake, a win) in cents and in dollars at `denom2` dollars a credit.
inline long long cents_of_credits(long long credits, double denom2) { return credits * to_cents(denom2); }
inline double dollars_of_credits(long long credits, double denom2) {
    return from_cents(cents_of_credits(credits, denom2));
}

}  // namespace ardessa
