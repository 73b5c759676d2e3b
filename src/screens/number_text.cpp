#include "screens/number_text.hpp"

#include "platform/real_text.hpp"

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
    return static_cast<long long>(std::round(value * scale));
}

// Too large for whole units in a long long: the whole number the double holds.
bool huge(double value, double scale) { return std::isfinite(value) && std::fabs(value * scale) >= 9e18; }

std::string huge_text(double value) { return whole_number_text(value); }

// num / den rounded to whole units of 1/scale, halves up, exactly for any
// 64-bit fraction.
__extension__ typedef unsigned __int128 Wide;
unsigned long long rounded_ratio(std::uint64_t num, std::uint64_t den, unsigned scale) {
    const Wide twice = static_cast<Wide>(num) * scale * 2 + den;
    return static_cast<unsigned long long>(twice / (static_cast<Wide>(den) * 2));
}

// `units` hundredths (or tenths) with all `digits` decimals shown.
std::string fixed_text(unsigned long long units, int digits) {
    unsigned long long scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    std::string f = std::to_string(units % scale);
    return std::to_string(units / scale) + "." + std::string(static_cast<std::size_t>(digits) - f.size(), '0') + f;
}

}  // namespace

std::string chance_text(const Fraction& chance) {
    if (chance.numerator == 0 || chance.denominator == 0) return "never";
    // Odds of one in den / num.
    const unsigned long long tenths = rounded_ratio(chance.denominator, chance.numerator, 10);
    if (tenths < 1000) return "1 in " + fixed_text(tenths, 1);
    return "1 in " + std::to_string(rounded_ratio(chance.denominator, chance.numerator, 1));
}

std::string return_text(const Fraction& rtp) {
    if (rtp.denominator == 0) return "0.00 %";
    return fixed_text(rounded_ratio(rtp.numerator, rtp.denominator, 10000), 2) + " %";
}

std::string whole_text(double value) {
    if (huge(value, 1)) return huge_text(value);
    return scaled_text(round_units(value, 1), 0);
}

std::string money_text(double dollars) {
    if (huge(dollars, 100)) return huge_text(dollars);
    return scaled_text(round_units(dollars, 100), 2);
}

std::string percent_text(double percent) {
    // One decimal when needed: 33.3, but 100 and 0 plain.
    if (huge(percent, 10)) return huge_text(percent);
    const long long tenths = round_units(percent, 10);
    return scaled_text(tenths, 1);
}

std::string denomination_text(int cents) { return cents == 100 ? "$1" : whole_text(cents) + "\u00A2"; }

}  // namespace ardessa
