// Money in whole cents. The state keeps dollars as real numbers (as the save
// file stores them); every change goes through cents so nothing drifts.
#pragma once

#include <cmath>
#include <optional>

namespace ardessa {

// The seven denominations, in cents per credit.
inline constexpr int kDenominations[] = {1, 2, 5, 10, 25, 50, 100};

inline bool is_denomination(double cents) {
    for (int d : kDenominations)
        if (cents == d) return true;
    return false;
}

inline long long to_cents(double dollars) { return std::llround(dollars * 100.0); }
inline double from_cents(long long cents) { return static_cast<double>(cents) / 100.0; }

// dollars + cents, exact to the cent.
inline double add_cents(double dollars, long long cents) { return from_cents(to_cents(dollars) + cents); }

// Dollars per credit for a denomination; nullopt for a value not in the table.
inline std::optional<double> denom_to_dollars(int denom) {
    if (!is_denomination(denom)) return std::nullopt;
    return from_cents(denom);
}

// Money in whole credits at `denom` cents a credit, to the nearest whole
// credit; an exact half goes up (away from zero).
inline long long credits_of(double dollars, int denom) {
    if (denom <= 0) return 0;
    const long long cents = to_cents(dollars);
    const long long twice = 2 * cents;
    const long long d2 = 2LL * denom;
    if (cents >= 0) return (twice + denom) / d2;
    return -((-twice + denom) / d2);
}

}  // namespace ardessa
