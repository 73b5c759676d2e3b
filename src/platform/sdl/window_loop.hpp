// The window's loop: events, the frames that are due, one draw, then a sleep
// until the next frame. Time is read here and nowhere in the game. It drives
// the game it is given, which says what its screens need.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/driven_game.hpp"
#include "platform/runtime/redraw_regions.hpp"

namespace ardessa {

class FrameLog;
class SdlFrontEnd;
class WindowMemory;

struct WindowLoopParts {
    SdlFrontEnd& front;
    WindowMemory& memory;
    FrameLog& log;
    // Called once the first frame is on view (what can wait for it: sound).
    std::function<void()> first_shown = {};
    // End after this many frames have been presented; 0: run until closed.
    long long quit_after = 0;
    // Sees the input of each turn's events as the front end gathers it.
    std::function<void(const FrameInput&)> gathered = {};
    // Called after each turn of the game, once its frames have run (what
    // they said is taken here).
    std::function<void()> turned = {};
};

// One iteration of the window's loop; run_window_loop repeats it against the
// clock, and the window tests step it by hand.
class WindowLoop {
public:
    enum class Iteration {
        Ran,    // the due frames ran and what changed was shown
        Away,   // the app is in the background: nothing ran or was drawn
        Ended,  // the game ended, the window closed, or the process is told to stop
    };

    WindowLoop(DrivenGame& game, WindowLoopParts parts) : game_(game), parts_(std::move(parts)) {}

    // Shows the game's first frame, then has the rest of its screen's images made.
    void start();
    // Events, then the frames `due()` says are due (asked only when the app
    // is not away), one presentation of what changed, the pointer's look.
    Iteration iterate(const std::function<int()>& due);
    // The window's last place goes to the memory.
    void finish();

    long long presented() const { return presented_; }
    Presented last_presented() const { return last_; }

private:
    void show();
    bool over() const;

    DrivenGame& game_;
    WindowLoopParts parts_;
    FrameInput input_;
    unsigned place_seen_ = 0;
    long long presented_ = 0;
    Presented last_ = Presented::Nothing;
};

// Shows the game's first frame, then runs until the game or the player ends
// it, the window is closed or the process is told to stop. The window's last
// place goes to the memory on the way out.
void run_window_loop(DrivenGame& game, WindowLoopParts parts);

}  // namespace ardessa
