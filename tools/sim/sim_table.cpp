#include "sim_table.hpp"

#include "play/entry_reset.hpp"
#include "play/grant.hpp"
#include "play/quick_pick.hpp"

namespace ardessa::sim {

SimTable::SimTable(int spots, const RngSeed& seed) : SimTable(spots, seed, true) {}

SimTable SimTable::marked_by_hand(int spots, const RngSeed& seed) { return SimTable(spots, seed, false); }

SimTable::SimTable(int spots, const RngSeed& seed, bool quick_pick) : rng_(seed) {
    s_.denom = 1;
    s_.credit = from_cents(kStartingGrantCents);
    s_.speedpick = 3;
    s_.sound = 2;
    reset_on_entry(s_);
    s_.bet = 1;
    // Quick Pick wants as many marks as it is to place; any will do, it
    // clears them first.
    for (int k = 1; k <= spots; ++k) s_.n[static_cast<std::size_t>(k)] = Marked;
    s_.numberspicked = spots;
    if (!quick_pick) return;
    ShuffleList list{};
    begin_quick_pick(s_, list);
    while (quick_pick_tick(s_, list, [this] { return draw_number(rng_); }) != PickTick::Done) {
    }
}

}  // namespace ardessa::sim
