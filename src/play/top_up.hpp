// The top-up, stated once: play never stops for want of money. START adds
// $500 before it takes the stake when the money is below $20, or below the
// stake itself (only a stake above $20, of several cards, can be), so money
// never goes below zero. START, the record of games and its check all ask here.
#pragma once

#include "state/money.hpp"

namespace ardessa {

inline constexpr long long kTopUpBelowCents = 2000;  // $20
inline constexpr long long kTopUpCents = 50000;      // $500

// What START adds first, in cents, to money of `money_cents` about to pay a
// stake of `stake_cents`.
constexpr long long top_up_cents(long long money_cents, long long stake_cents) {
    return money_cents < kTopUpBelowCents || money_cents < stake_cents ? kTopUpCents : 0;
}

// The money rule of every game, in cents: what the money is after it, from
// the money before START, the top-up, the stake and the win. START takes
// the stake by it (no win yet), and the record's check and the roll forward
// hold a recorded game to it.
constexpr long long money_after_cents(long long before, long long top_up, long long stake, long long won) {
    return before + top_up - stake + won;
}

// Whether a record's top-up (dollars) is one START can have added.
inline bool is_top_up(double dollars) { return dollars == 0 || dollars == from_cents(kTopUpCents); }

}  // namespace ardessa
