#include "screens/stats/recall_button.hpp"

#include "screens/rooms.hpp"

namespace ardessa {

RecallButton::RecallButton() : Control("RecallButton") { set_sprite("RecallButton"); }

void RecallButton::on_touch() {
    feedback();
    game().go_to(RoomId::RecallRoom);
}

void RecallButton::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "GAME RECALL"); }

}  // namespace ardessa
