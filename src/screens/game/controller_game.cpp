#include "screens/game/controller_game.hpp"

#include "play/entry_reset.hpp"
#include "screens/game/panel.hpp"

namespace ardessa {

void ControllerGame::on_create() { reset_on_entry(state()); }

void ControllerGame::on_draw(DrawList& draw) { draw_panel(draw, state()); }
void ControllerGame::describe(AccessSheet& sheet) const { describe_panel(sheet, state()); }

}  // namespace ardessa
