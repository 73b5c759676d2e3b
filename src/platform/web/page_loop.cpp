#include "platform/web/page_loop.hpp"

#include <emscripten.h>

#include "platform/web/page.hpp"
#include "platform/web/web_front_end.hpp"

namespace ardessa {
namespace {

// The page's time spent on the mirror's side of its frames, in ms, for
// bench/web_measure.mjs.
double g_mirror_ms = 0;

}  // namespace

void PageLoop::iterate() {
    const DrawList& frame = game_.picture();
    // Nothing runs before the first frame is on view, as in the window.
    if (!shown_first_) {
        if (!front_.ready(frame)) return;
        front_.present(frame);
        shown_first_ = true;
        return;
    }
    const LoopTurn turn = game_.turn(front_.input(), front_.frames_due());
    if (turn.entered) {
        entered();
        waited_ = 0;
    }
    if (turn.frames > 0) tell_the_page();
    if (turn.frames == 0 && !front_.redraw_wanted()) return;
    if (!front_.ready(frame) && waited_ < kMaxWait) {
        waited_ += turn.frames;
        return;
    }
    waited_ = kMaxWait;  // drawn once: images coming later are drawn as they come
    front_.present(frame);
}

// What a screen reader and a phone hear of the frames just run.
void PageLoop::tell_the_page() {
    const double began = emscripten_get_now();
    if (game_.access_changed()) front_.offer(game_.access());
    g_mirror_ms += emscripten_get_now() - began;
    for (const Announcement& a : game_.take_announcements()) page::announce(a.text, a.assertive);
    for (const int ms : game_.take_vibrations()) page::vibrate(ms);
    const bool busy = game_.play_under_way();
    if (busy != busy_) page::busy(busy_ = busy);
}

void PageLoop::entered() {
    front_.use_sprites(game_.screen_sprites(), game_.picture());
    page::screen_changed(game_.screen_name(), game_.on_title_screen());
}

}  // namespace ardessa

extern "C" EMSCRIPTEN_KEEPALIVE double ardessa_web_mirror_ms() { return ardessa::g_mirror_ms; }
