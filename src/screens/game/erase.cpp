#include "screens/game/erase.hpp"

#include "play/board.hpp"
#include "screens/game/tube.hpp"

namespace ardessa {

Erase::Erase() : Control("Erase") { set_sprite("Erase"); }

void Erase::on_step() { show_frame(erase_enabled(state()) ? 0 : 1); }

void Erase::on_touch() {
    if (!erase_enabled(state())) return;
    feedback();
    remove_crown(room());
    erase_board(state());
}

void Erase::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "ERASE", !erase_enabled(state()));
}

}  // namespace ardessa
