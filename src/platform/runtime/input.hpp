// Input as a plain per-frame value: the window, the script driver and tests
// all feed the game the same thing.
#pragma once

#include <vector>

namespace ardessa {

struct Touch {
    double x = 0, y = 0;  // logical canvas coordinates
};

struct FrameInput {
    std::vector<Touch> touches;  // in the order they happened
    bool back = false;           // the Back key went down this frame
};

}  // namespace ardessa
