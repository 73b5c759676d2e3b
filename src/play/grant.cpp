/*
 * Raises a new player's money to the starting grant, once per save.
 */
#include "play/grant.hpp"

#include "state/money.hpp"

namespace ardessa {

Grant give_starting_grant(GameState& s, bool save_readable) {
    if (s.firstlaunch != 0) return Grant::NotDue;
    if (!save_readable) return Grant::Withheld;
    s.firstlaunch = 1;
    // A floor, not an addition: $120 becomes $500, $730 stays.
    if (to_cents(s.credit) < kStartingGrantCents) s.credit = from_cents(kStartingGrantCents);
    return Grant::Given;
}

}  // namespace ardessa
