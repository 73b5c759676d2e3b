// Temporary: replaced by the tube, panel and decorations.
#include "screens/game/game_controls.hpp"
#include "screens/game/panel.hpp"
#include "screens/game/tube.hpp"

namespace ardessa {
void populate_game_decor(Room&) {}
void draw_panel(DrawList&, const GameState&) {}
void spawn_ball(Room&, int, double, double) {}
void clear_tube(Room&, GameState& s) {
    s.hitball.fill(0);
    s.falldown = 0;
}
void spawn_crown(Room&) {}
void remove_crown(Room&) {}
bool crown_present(const Room&) { return false; }
}  // namespace ardessa
