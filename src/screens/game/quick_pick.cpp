#include "screens/game/quick_pick.hpp"

#include "play/draw.hpp"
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

void QuickPick::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "QUICK PICK", quick_pick_disabled(state()));
}

void QuickPick::on_timer(int id) {
    if (id != PickTimer) return;
    GameState& s = state();
    const PickTick tick = quick_pick_tick(s, shufflelist_, [this] { return next_number(); });
    if (tick == PickTick::Done) return;
    if (tick == PickTick::Placed) place_marker(room(), shufflelist_[static_cast<std::size_t>(s.shuffleup)]);
    set_timer(PickTimer, 1);
}

int QuickPick::next_number() { return source_ ? source_() : draw_number(game().rng()); }

bool quick_pick_running(const Room& room) {
    const auto* pick = room.find_as<QuickPick>("QuickPick");
    return pick && pick->running();
}

}  // namespace ardessa
