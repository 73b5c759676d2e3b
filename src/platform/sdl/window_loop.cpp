#include "platform/sdl/window_loop.hpp"

#include <SDL.h>

#include "platform/runtime/frame_pacer.hpp"
#include "platform/runtime/frames.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/sdl/window_memory.hpp"
#include "platform/termination.hpp"

namespace ardessa {

namespace {
// After a stall (a dragged window, a slow disk) at most this many frames
// catch up; the rest are dropped rather than played fast.
constexpr int kMaxCatchUp = 4;
// How long a loop in the background waits for an event before it looks again.
constexpr int kAwayWaitMs = 100;
}  // namespace

void WindowLoop::show() {
    last_ = parts_.front.present(game_.picture());
    if (last_ == Presented::Nothing) {
        parts_.log.skipped();
        return;
    }
    parts_.log.presented(last_ == Presented::Whole);
    if (++presented_ == 1) parts_.log.mark("first frame presented");
}

void WindowLoop::start() {
    show();
    if (parts_.first_shown) parts_.first_shown();
    // The other images of the screen are made on other threads.
    parts_.front.use_sprites(game_.screen_sprites(), game_.picture());
}

bool WindowLoop::over() const {
    return game_.ended() || termination_signal() != 0 || (parts_.quit_after != 0 && presented_ >= parts_.quit_after);
}

WindowLoop::Iteration WindowLoop::iterate(const std::function<int()>& due) {
    if (over()) return Iteration::Ended;
    // Closing the window is the system ending the app.
    FrameInput gathered;
    const bool open = parts_.front.pump(gathered);
    if (parts_.gathered) parts_.gathered(gathered);
    add_input(input_, gathered);
    if (!open) return Iteration::Ended;
    SdlFrontEnd& front = parts_.front;
    if (front.place_changes() != place_seen_) {
        place_seen_ = front.place_changes();
        parts_.memory.note(front.place(), SDL_GetTicks64());
    }
    parts_.memory.tick(SDL_GetTicks64());
    // Nothing runs or draws in the background.
    last_ = Presented::Nothing;
    if (front.background()) return Iteration::Away;

    const LoopTurn turn = game_.turn(input_, due());
    if (parts_.turned) parts_.turned();
    for (int i = 0; i < turn.frames; ++i) parts_.log.ran_frame();
    if (turn.entered) {
        const std::string name(game_.screen_name());
        parts_.log.mark("entering " + name);
        front.use_sprites(game_.screen_sprites(), game_.picture());
        parts_.log.mark("images of " + name + " made");
    }
    const long long shown = presented_;
    if (turn.frames > 0) show();
    // What is under the pointer can change with the picture, or as it moves.
    front.update_pointer([this](double x, double y) { return game_.takes_touch(x, y); }, presented_ != shown);
    parts_.log.tick();
    return Iteration::Ran;
}

void WindowLoop::finish() {
    parts_.memory.note(parts_.front.place(), SDL_GetTicks64());
    parts_.memory.flush();
}

void run_window_loop(DrivenGame& game, WindowLoopParts parts) {
    WindowLoop loop(game, parts);
    loop.start();
    FramePacer pacer(SDL_GetPerformanceFrequency(), kFrameRate, kMaxCatchUp);
    pacer.start(SDL_GetPerformanceCounter());
    for (;;) {
        const WindowLoop::Iteration it = loop.iterate([&] { return pacer.take_due(SDL_GetPerformanceCounter()); });
        if (it == WindowLoop::Iteration::Ended) break;
        if (it == WindowLoop::Iteration::Away) {
            // On return the frames start afresh instead of catching up.
            SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
            pacer.start(SDL_GetPerformanceCounter());
            continue;
        }
        if (const std::uint32_t ms = pacer.ms_until_next(SDL_GetPerformanceCounter())) SDL_Delay(ms);
    }
    loop.finish();
}

}  // namespace ardessa
