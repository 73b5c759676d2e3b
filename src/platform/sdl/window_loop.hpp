// The window's loop: events, the frames that are due, one draw, then a sleep
// until the next frame. Time is read here and nowhere in the game. It drives
// the game it is given; which images a screen needs is the caller's to say.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/game_loop.hpp"

namespace ardessa {

class FrameLog;
class SdlAppControl;
class SdlFrontEnd;
class WindowMemory;

struct WindowLoopParts {
    SdlFrontEnd& front;
    SdlAppControl& app;
    WindowMemory& memory;
    FrameLog& log;
    // The images a screen draws with.
    std::function<std::vector<std::string>(RoomId)> sprites_of;
    // Called once the first frame is on view (what can wait for it: sound).
    std::function<void()> first_shown;
    // End after this many frames have been presented; 0: run until closed.
    long long quit_after = 0;
};

// Shows the game's first frame, then runs until the game or the player ends
// it, the window is closed or the process is told to stop. The window's last
// place goes to `memory` on the way out.
void run_window_loop(GameLoop& loop, WindowLoopParts parts);

}  // namespace ardessa
