#include "screens/stats/multi_card_button.hpp"

#include "screens/rooms.hpp"

namespace ardessa {

MultiCardButton::MultiCardButton() : Control("MultiCardButton") { set_sprite("MultiCardButton"); }

void MultiCardButton::on_touch() {
    feedback();
    game().go_to(RoomId::MultiCardRoom);
}

void MultiCardButton::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "FOUR CARDS"); }

}  // namespace ardessa
