#include "game/game_loop.hpp"

namespace ardessa {

LoopTurn GameLoop::turn(FrameInput& input, int due) {
    LoopTurn t;
    for (; t.frames < due && !game_.ended(); ++t.frames) {
        game_.run_frame(input);
        input = {};
    }
    if (game_.room_id() != screen_) {
        screen_ = game_.room_id();
        t.entered = true;
    }
    return t;
}

}  // namespace ardessa
