#include "platform/sdl/window_loop.hpp"

#include <SDL.h>

#include "platform/runtime/frame_pacer.hpp"
#include "platform/runtime/frames.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/sdl_app_control.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/sdl/window_memory.hpp"
#include "platform/termination.hpp"

namespace ardessa {

namespace {
// After a stall (a dragged window, a slow disk) at most this many frames
// catch up; the rest are dropped rather than played fast.
constexpr int kMaxCatchUp = 4;
}  // namespace

void run_window_loop(GameLoop& loop, WindowLoopParts parts) {
    Game& game = loop.game();
    SdlFrontEnd& front = parts.front;
    FrameLog& log = parts.log;
    long long presented = 0;
    const auto show = [&] {
        const Presented p = front.present(game.draw_list());
        if (p == Presented::Nothing) {
            log.skipped();
            return;
        }
        log.presented(p == Presented::Whole);
        if (++presented == 1) log.mark("first frame presented");
    };
    show();
    if (parts.first_shown) parts.first_shown();
    // The other images of the screen are made on other threads.
    front.use_sprites(parts.sprites_of(loop.screen()), game.draw_list());

    FramePacer pacer(SDL_GetPerformanceFrequency(), kFrameRate, kMaxCatchUp);
    pacer.start(SDL_GetPerformanceCounter());
    FrameInput input;
    unsigned place_seen = 0;
    const auto takes_touch = [&game](double x, double y) { return game.room().touch_target_at(x, y) != nullptr; };
    while (!game.ended() && !parts.app.end_requested() && termination_signal() == 0 &&
           (parts.quit_after == 0 || presented < parts.quit_after)) {
        // Closing the window is the system ending the app.
        if (!front.pump(input)) break;
        if (front.place_changes() != place_seen) {
            place_seen = front.place_changes();
            parts.memory.note(front.place(), SDL_GetTicks64());
        }
        parts.memory.tick(SDL_GetTicks64());
        if (front.background()) {
            // Nothing runs or draws in the background; on return the frames
            // start afresh instead of catching up.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.start(SDL_GetPerformanceCounter());
            continue;
        }
        const LoopTurn turn = loop.turn(input, pacer.take_due(SDL_GetPerformanceCounter()));
        for (int i = 0; i < turn.frames; ++i) log.ran_frame();
        if (turn.entered) {
            const std::string name(room_name(loop.screen()));
            log.mark("entering " + name);
            front.use_sprites(parts.sprites_of(loop.screen()), game.draw_list());
            log.mark("images of " + name + " made");
        }
        const long long shown = presented;
        if (turn.frames > 0) show();
        // What is under the pointer can change with the picture, or as it moves.
        front.update_pointer(takes_touch, presented != shown);
        log.tick();
        if (const std::uint32_t ms = pacer.ms_until_next(SDL_GetPerformanceCounter())) SDL_Delay(ms);
    }
    parts.memory.note(front.place(), SDL_GetTicks64());
    parts.memory.flush();
}

}  // namespace ardessa
