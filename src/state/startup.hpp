// The start-up sequence, run once per launch by the title screen's controller.
#pragma once

#include <cstdint>

#include "state/game_state.hpp"
#include "state/rng.hpp"
#include "state/save_file.hpp"

namespace ardessa {

// Load the save file into `s`, put every unset or invalid preference to its
// default (writing each back as a group of its own), clear the per-game
// values, seed `rng` and count the launch. True when this launch is the one
// that brings the launch count to 5: the rate prompt is then due.
bool run_startup(GameState& s, Storage& storage, Rng& rng, std::uint64_t seed);

}  // namespace ardessa
