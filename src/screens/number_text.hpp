// How numbers read on every screen: one formatter for money, whole values
// and shares, so the panel and the statistics screen always agree.
#pragma once

#include <string>

#include "play/exact_odds.hpp"

namespace ardessa {

// A whole value as plain decimal text, rounded to the nearest whole number:
// "500", "10000000", "-3". Never an exponent or a fraction.
std::string whole_text(double value);

// Dollars rounded to the cent, without the "$": a whole amount without
// decimals ("500", "0"), one with cents with exactly two ("1.30"), the minus
// first ("-1.30"). An amount that rounds to zero reads "0", never "-0".
std::string money_text(double dollars);

// A denomination as the credit value reads: "1¢" to "50¢", "$1".
std::string denomination_text(int cents);

// A share in percent, rounded to one decimal, shown without it when whole:
// "33.3", "100", "0".
std::string percent_text(double percent);

// A chance as odds of one in so many, rounded from the exact fraction: one
// decimal below 100 ("1 in 4.7", "1 in 16.6"), whole numbers from there
// ("1 in 8911711"); "never" for no chance at all.
std::string chance_text(const Fraction& chance);

// A return to player in percent, two decimals, rounded from the exact
// fraction: "94.99 %".
std::string return_text(const Fraction& rtp);

}  // namespace ardessa
