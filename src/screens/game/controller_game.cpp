#include "screens/game/controller_game.hpp"

#include "play/entry_reset.hpp"
#include "screens/game/panel.hpp"
#include "screens/game/quick_pick.hpp"

namespace ardessa {

void ControllerGame::on_create() { reset_on_entry(state()); }

void ControllerGame::on_draw(DrawList& draw) { draw_panel(draw, state(), game().draws_off()); }
void ControllerGame::on_step() { teller_.step(game(), quick_pick_running(room())); }

void ControllerGame::describe(AccessSheet& sheet) const { describe_panel(sheet, state(), game().draws_off()); }

}  // namespace ardessa
