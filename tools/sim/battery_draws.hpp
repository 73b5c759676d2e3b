// The lab's battery on a stream of draws read from a file, as --dump-draws
// writes them: 20 bytes a game, each the number drawn (1 to 80) in the order
// drawn. A lab can put a recorded stream, or another machine's, to the same
// tests as the game's own draws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "battery.hpp"

namespace ardessa::sim {

// The battery on every game of `in` (named `name` in messages, "-" for
// standard input), cut into chunks as the played battery is, on `threads`
// threads (0: one per core), the cards of 2 to 10 spots holding the numbers
// 1 to 10. nullopt, with `error` saying what and where, for a stream that
// cannot be read, holds no game, does not end on a whole game, or holds a
// game that is not twenty distinct numbers from 1 to 80: no verdict is given
// on draws that are not draws.
std::optional<BatteryResult> run_battery_on_draws(std::FILE* in, const std::string& name, int threads,
                                                  std::string& error);

}  // namespace ardessa::sim
