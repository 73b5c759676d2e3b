// SDL's video system, for a window someone can see. With no display SDL
// falls back on drivers that draw nowhere (its offscreen and dummy ones), and
// a game started so would run unseen until killed; those count as no display
// unless SDL_VIDEODRIVER asks for them by name.
#pragma once

#include <string>

namespace ardessa {

class VideoSystem {
public:
    VideoSystem() = default;
    ~VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    // Starts it (once; later calls say the same). False, with `why` set,
    // when no display can be had.
    bool start(std::string& why);
    bool started() const { return started_; }
    // Stops it (the destructor does too).
    void stop();

private:
    bool started_ = false;
};

// What to tell someone who started the game with no display: how to run it.
std::string no_display_advice();

}  // namespace ardessa
