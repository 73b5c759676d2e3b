#include "screens/number_text.hpp"

#include <cmath>
#include <cstdlib>

namespace ardessa {
namespace {

// Text of `units` hundredths (or tenths) with `digits` decimals, decimals
// dropped when they are all zero.
std::string scaled_text(long long units, int digits) {
    long long scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    const bool negative = units < 0;
    const unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(units) : units;
    std::string s = negative ? "-" : "";
    s += std::to_string(mag / scale);
    const unsigned long long frac = mag % scale;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        s += "." + std::string(digits - f.size(), '0') + f;
    }
    return s;
}

long long round_units(double value, double scale) {
    if (!std::isfinite(value)) return 0;
    const double v = std::round(value * scale);
    if (v > 9e18 || v < -9e18) return v > 0 ? 9000000000000000000LL : -9000000000000000000LL;
    return static_cast<long long>(v);
}

}  // namespace

std::string whole_text(double value) { return scaled_text(round_units(value, 1), 0); }

std::string money_text(double dollars) { return scaled_text(round_units(dollars, 100), 2); }

std::string percent_text(double percent) {
    // One decimal when needed: 33.3, but 100 and 0 plain.
    const long long tenths = round_units(percent, 10);
    return scaled_text(tenths, 1);
}

}  // namespace ardessa
