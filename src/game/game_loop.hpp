// The turn every front end's loop takes (the window's blocking loop, the
// page's animation frames, the script driver, the tests): the frames that
// are due run with the input gathered since the last turn, and a change of
// screen is reported so that the front end can make its images ready before
// it shows the result. Reading input, pacing and presenting stay the front
// end's own.
#pragma once

#include "game/game.hpp"
#include "game/room_id.hpp"
#include "platform/runtime/driven_game.hpp"
#include "platform/runtime/input.hpp"

namespace ardessa {

class GameLoop {
public:
    explicit GameLoop(Game& game) : game_(game), screen_(game.room_id()) {}

    // As DrivenGame::turn.
    LoopTurn turn(FrameInput& input, int due);

    RoomId screen() const { return screen_; }
    Game& game() { return game_; }
    const Game& game() const { return game_; }

private:
    Game& game_;
    RoomId screen_;
};

}  // namespace ardessa
