// The one way every composition root builds the game: the window, the
// headless driver, the page, the tests, the benchmarks.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>

#include "driver/options.hpp"
#include "game/game.hpp"

namespace ardessa {

struct GameSetup {
    // A fixed seed for a run that replays; none: a varying source.
    std::optional<std::uint64_t> seed;
    // The records of games stamped from this time on, advancing with the
    // frames; none: the services' clock.
    std::optional<std::int64_t> clock;
    RoomId first_room = RoomId::GameStart;
    // Less motion in a win's show.
    bool reduced_motion = false;
    // The screens; none: the game's own (tests give rooms of their own).
    Game::RoomFactory rooms;
};

// What the command line asks of the game.
GameSetup game_setup(const Options& options);

// The game on these services, started on its first room (its creation
// handlers have run and its first frame is drawn).
std::unique_ptr<Game> make_game(Services& services, GameSetup setup = {});

// The system's wall clock, for the services of a real launch.
inline std::int64_t system_time() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace ardessa
