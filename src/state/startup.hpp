// The start-up sequence, run once per launch by the title screen's controller.
#pragma once

#include <cstdint>
#include <optional>

#include "state/game_state.hpp"
#include "state/rng.hpp"
#include "state/save_file.hpp"

namespace ardessa {

// Load the save file into `s`, put every unset or invalid preference to its
// default 1 (writing each back as a group of its own, in the order denom,
// music, sound, theme, speedpick, showcredits), clear the per-game values,
// seed `rng` (none, where the system gives no random source: it is left as
// it is, and the game draws nothing) and count the launch. True when this launch is the one that
// brings the launch count to 5: the rate prompt is then due.
//
// A preference is valid when it is one of its values (denom 1, 2, 5, 10, 25,
// 50, 100; speedpick 1 to 3; the others 1 or 2); anything else, fractions
// included, is taken as unset. A launch count below 0 is taken as 0 (no grant
// given yet) and left in the file; a positive fraction counts as the whole
// launches it holds, but at least 1 (the grant was given): a stored 3.7 is
// stored back as 4, a stored 0.5 as 2. Counts past 2^53 stop there, where a double could no
// longer tell one more.
bool run_startup(GameState& s, Storage& storage, Rng& rng, const std::optional<RngSeed>& seed);

// The launch count a stored `firstlaunch` stands for, before this launch counts.
long long launch_count_of(double stored);

}  // namespace ardessa
