/*
 * A button that gives the touch feedback, then leaves the game for the statistics screen, and is
 * announced as BACK.
 */
#include "screens/multi/multi_card_back.hpp"

#include "screens/go_home.hpp"

namespace ardessa {

MultiCardBack::MultiCardBack() : Control("MultiCardBack") { set_sprite("MultiCardBack"); }

void MultiCardBack::on_touch() {
    feedback();
    leave_game(game(), RoomId::StatsRoom);
}

void MultiCardBack::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "BACK"); }

}  // namespace ardessa
