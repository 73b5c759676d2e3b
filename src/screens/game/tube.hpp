// The ball tube and the end-of-draw decoration, as the draw and settlement use them.
#pragma once

#include <optional>

#include "platform/runtime/room.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// Create the ball of `number` (Bs1 to Bs80) at (x, y) in the hit look or
// not (without `hit`, as the number's tile is at creation), then falls into the tube.
void spawn_ball(Room& room, int number, double x, double y, std::optional<bool> hit = std::nullopt);

// Empty the tube: destroy every ball, clear the landed flags and the count,
// and put the landing floor back at rest.
void clear_tube(Room& room, GameState& s);

// Create the end-of-draw decoration at (0, 0), replacing any that exists.
void spawn_crown(Room& room);
// Destroy every end-of-draw decoration.
void remove_crown(Room& room);
// True while an end-of-draw decoration exists.
bool crown_present(const Room& room);

}  // namespace ardessa
