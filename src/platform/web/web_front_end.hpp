// The page as a front end: the events the page's JavaScript hands over
// (presses of the mouse or a finger, keys, Back, the page hidden and shown,
// a new size) turned into the game's per-frame input, the frames that are
// due by the clock, and the canvas the frames are shown on. The loop is the
// browser's: run() has `iteration` called once per animation frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/frame_pacer.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/input_queue.hpp"
#include "platform/web/page_compositor.hpp"

namespace ardessa {

class Audio;

class WebFrontEnd {
public:
    // The art of `art`, which outlives the front end.
    explicit WebFrontEnd(const ArtList& art);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Calls `iteration` once per animation frame of the page, for as long as
    // the page lives (it returns at once; the browser runs the loop).
    void run(std::function<void()> iteration);

    // The input gathered for the next frame: the loop's turn hands it to
    // that frame and clears it (what came after its keys waits its turn).
    FrameInput& input() { return pending_.next(); }
    // The game frames due now by the clock (at most a few after a stall).
    // The schedule starts with the first call.
    int frames_due();

    // Shows the frame, drawing only what changed (see PageCompositor).
    Presented present(const DrawList& list);
    // Whether the frame must be drawn though no game frame ran: the canvas
    // changed size, or the page came back.
    bool redraw_wanted() const { return redraw_; }
    bool ready(const DrawList& list) { return compositor_.ready(list); }
    void use_sprites(std::span<const std::string> names, const DrawList& first) {
        compositor_.use_sprites(names, first);
    }
    // Sound pauses while the page is hidden.
    void set_audio(Audio* audio) { audio_ = audio; }

    // What the page's events do (called from the page through the exported
    // functions in web_front_end.cpp).
    // A press at a point of the canvas element, as a share of its size; one
    // in a bar beside the picture is no touch. A mouse reports the canvas
    // pixel under it.
    void press(double fx, double fy, bool mouse);
    // A key by its name as key_from_name spells it, or "back".
    void key(std::string_view name);
    void back() { pending_.back(); }
    // The mirror: a press of a control by its id is a touch at the centre
    // of its place as the last tree said it (nothing for one not there, or
    // disabled), and the page's focus stays on it; the page's focus moving
    // to a control (empty: away from them).
    void activate(const std::string& id);
    void focus(const std::string& id) { pending_.focus(id); }
    // What the screen offers now: the mirror is told when it changed.
    void offer(AccessTree tree);
    void visibility(bool visible);
    void resized();

private:
    void iterate();

    PageCompositor compositor_;
    FramePacer pacer_;
    bool pacing_ = false;
    int ran_ = 0;  // game frames due since the last frame shown
    InputQueue pending_;
    Audio* audio_ = nullptr;
    std::optional<AccessTree> offered_;  // the tree the page was last told of
    bool hidden_ = false;
    bool redraw_ = false;
    std::function<void()> iteration_;
};

}  // namespace ardessa
