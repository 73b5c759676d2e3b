#include "screens/game/quick_pick.hpp"

#include "play/draw.hpp"
#include "screens/game/normal.hpp"
#include "screens/game/tube.hpp"

namespace ardessa {

QuickPick::QuickPick() : Control("QuickPick") { set_sprite("QuickPick"); }

// Its numbers are drawn: with no random source there is nothing to draw from.
bool QuickPick::disabled() const { return quick_pick_disabled(state()) || game().draws_off(); }

void QuickPick::on_step() { show_frame(disabled() ? 1 : 0); }

void QuickPick::on_touch() {
    if (disabled()) return;
    feedback();
    remove_crown(room());
    begin_quick_pick(state(), shufflelist_);
    set_timer(PickTimer, 1);
}

void QuickPick::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "QUICK PICK", disabled());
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
