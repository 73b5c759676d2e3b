// The input a front end gathers between frames, kept in the order it came.
// A frame takes its touches, then the page's focus, then its keys: a focus
// or a touch that came after a key would act before it, so it waits for
// the next frame instead. (A screen reader's or a quick player's "focus,
// Enter, focus, Space" within one frame otherwise presses the second
// control twice and the first not at all.)
#pragma once

#include <deque>
#include <string>

#include "platform/runtime/input.hpp"

namespace ardessa {

class InputQueue {
public:
    void touch(const Touch& t) { after_keys().touches.push_back(t); }
    void key(Key k) { last().keys.push_back(k); }
    void focus(const std::string& id) { after_keys().focus = id; }
    void back() { last().back = true; }
    void away() { last().was_away = true; }

    // The input of the next frame to run. The loop's turn clears it once a
    // frame took it; the next call then hands over what waited behind it.
    FrameInput& next();

private:
    FrameInput& last() { return later_.empty() ? next_ : later_.back(); }
    FrameInput& after_keys();

    FrameInput next_;
    std::deque<FrameInput> later_;
};

}  // namespace ardessa
