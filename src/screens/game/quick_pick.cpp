#include "screens/game/quick_pick.hpp"

#include "screens/game/normal.hpp"
#include "screens/game/tube.hpp"

namespace ardessa {

QuickPick::QuickPick() : Control("QuickPick") { set_sprite("QuickPick"); }

void QuickPick::on_step() { show_frame(quick_pick_disabled(state()) ? 1 : 0); }

void QuickPick::on_touch() {
    if (quick_pick_disabled(state())) return;
    feedback();
    remove_crown(room());
    begin_quick_pick(state(), shufflelist_);
    set_timer(PickTimer, 1);
}

void QuickPick::on_timer(int id) {
    if (id != PickTimer) return;
    GameState& s = state();
    if (quick_pick_done(s)) {
        s.shuffleup = 0;
        return;
    }
    pick_shuffle();
    // A repeated choice placed nothing; the same place is tried next frame.
    if (s.same == 1) s.same = 0;
    set_timer(PickTimer, 1);
}

void QuickPick::pick_shuffle() {
    const int p = source_ ? source_() : game().rng().uniform(1, kNumbers);
    if (ardessa::pick_shuffle(state(), shufflelist_, p)) place_marker(room(), p);
}

bool quick_pick_running(const Room& room) {
    const auto* pick = room.find_as<QuickPick>("QuickPick");
    return pick && pick->running();
}

}  // namespace ardessa
