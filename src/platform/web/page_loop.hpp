// The page's loop, one turn of the game per animation frame: a screen being
// entered gets its images, and the frame is shown once its images have come
// (the last one stays on view meanwhile, but not for long: kMaxWait frames).
#pragma once

#include "platform/runtime/driven_game.hpp"

namespace ardessa {

class WebFrontEnd;

class PageLoop {
public:
    PageLoop(DrivenGame& game, WebFrontEnd& front) : game_(game), front_(front) {}

    // The first screen's images are asked for.
    void start() { entered(); }
    // One animation frame of the page.
    void iterate();

private:
    void entered();
    void tell_the_page();

    static constexpr int kMaxWait = 30;
    DrivenGame& game_;
    WebFrontEnd& front_;
    bool shown_first_ = false;
    int waited_ = kMaxWait;
    bool busy_ = false;
};

}  // namespace ardessa
