// The game as a front end's loop sees it: a turn to take with the input the
// front end gathered, the picture to show, and what the screen on view
// needs. app/ gives each front end one, so that no front end knows the
// game, its screens or their art.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/input.hpp"

namespace ardessa {

struct LoopTurn {
    int frames = 0;        // frames run in this turn
    bool entered = false;  // a new screen is current: its images are wanted
};

class DrivenGame {
public:
    virtual ~DrivenGame() = default;

    // Runs up to `due` frames, stopping early once the game ends. The input
    // goes to the first of them only (a touch counts once however many
    // frames catch up) and is then cleared; with no frame due it waits for
    // the next turn.
    virtual LoopTurn turn(FrameInput& input, int due) = 0;
    // The picture of the last frame run.
    virtual const DrawList& picture() const = 0;
    // The game has ended itself (Back on the title screen).
    virtual bool ended() const = 0;
    // Whether a touch at this logical point would reach a control.
    virtual bool takes_touch(double x, double y) const = 0;

    // The screen on view: its name, whether it is the title screen (where
    // Back ends the app), and every image it may draw.
    virtual std::string_view screen_name() const = 0;
    virtual bool on_title_screen() const = 0;
    virtual std::vector<std::string> screen_sprites() const = 0;

    // For a screen reader and a phone (the page asks; by default a game
    // that offers and says nothing): what the screen offers now, what the
    // game said and the buzzes it asked for since the last call, and
    // whether a draw or autoplay is under way.
    virtual AccessTree access() const { return {}; }
    // Whether access() changed since this was last asked (the tree is built
    // only then).
    virtual bool access_changed() { return false; }
    virtual std::vector<Announcement> take_announcements() { return {}; }
    virtual std::vector<int> take_vibrations() { return {}; }
    virtual bool play_under_way() const { return false; }
};

}  // namespace ardessa
