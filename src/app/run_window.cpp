// The window's wiring. The order matters for the time to the first frame:
// the display is checked before anything starts, the game's first frame
// says which images to decode while the window opens, and the GL check runs
// in another process once that frame is on view.
#include "app/run_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <vector>

#include "app/game_setup.hpp"
#include "app/game_turn.hpp"
#include "assets/catalog.hpp"
#include "platform/log.hpp"
#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/frame_art.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/free_heap.hpp"
#include "platform/sdl/motion_memory.hpp"
#include "platform/sdl/probe_memory.hpp"
#include "platform/sdl/renderer_probe.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_app_control.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/sdl/sdl_links.hpp"
#include "platform/sdl/sprite_store.hpp"
#include "platform/sdl/video_system.hpp"
#include "platform/sdl/window_loop.hpp"
#include "platform/sdl/window_memory.hpp"
#include "platform/sdl/window_speech.hpp"
#include "platform/termination.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

namespace {
// The longest the check of the GL renderer may take (it usually takes a
// tenth of a second, a second or two on a loaded machine). Nothing waits
// for it while the game runs; a game that ends waits for it at most
// kProbeExitWaitMs more, its window gone.
constexpr int kProbeTimeoutMs = 10000;
constexpr int kProbeExitWaitMs = 2000;

// Decodes the images the first frame shows on other threads, for the
// window's expected size, while the video system, the window and the
// renderer start (most of the time to the first frame is theirs). The
// background, read ahead, goes first: the longest to make, it takes one
// thread while the other makes the rest.
std::future<std::vector<SpriteStore::Decoded>> decode_ahead(const ArtList& art, const std::string& assets_dir,
                                                            const DrawList& first, WindowSize size,
                                                            ImageReadAhead* background) {
    std::vector<const SpriteInfo*> infos = sprites_drawn(art, first.commands());
    if (background)
        if (const auto at = std::find(infos.begin(), infos.end(), &background->info()); at != infos.end())
            std::rotate(infos.begin(), at, at + 1);
    const double scale = canvas_rect(size.width, size.height).scale;
    SpriteStore::ready_decoders();
    try {
        return std::async(std::launch::async, [&art, assets_dir, infos, scale, background] {
            return SpriteStore::decode_all(art, assets_dir, infos, scale, 2, background);
        });
    } catch (const std::system_error&) {
        return {};  // no thread to be had: they load with the first frame
    }
}

std::vector<DisplayBounds> display_bounds() {
    std::vector<DisplayBounds> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// How the window opens: at the size asked for, else where it was last time
// if that is still on a display, else 960 x 640 in the middle.
WindowRequest window_request(const WindowOptions& options, const std::optional<WindowPlace>& remembered,
                             const std::string& file) {
    WindowRequest r;
    r.fullscreen = options.fullscreen;
    if (options.size) {
        r.width = options.size->width;
        r.height = options.size->height;
        return r;
    }
    if (!remembered) return r;
    r.width = remembered->width;
    r.height = remembered->height;
    r.fullscreen = r.fullscreen || remembered->fullscreen;
    if (on_a_display(*remembered, display_bounds()))
        r.at = std::pair{remembered->x, remembered->y};
    else
        log_error("the window's remembered place (" + std::to_string(remembered->x) + ", " +
                  std::to_string(remembered->y) + ") in " + file + " is on no display; it opens in the middle");
    return r;
}

// The size the first frame will be drawn at, for the images decoded ahead.
WindowSize expected_size(const WindowRequest& r) {
    if (r.fullscreen)
        if (SDL_Rect d{}; SDL_GetDisplayBounds(0, &d) == 0 && d.w > 0 && d.h > 0) return {d.w, d.h};
    return {std::max(r.width, kMinWindowWidth), std::max(r.height, kMinWindowHeight)};
}

// Decodes the images `picture` draws for the renderer's output now, before
// the window changes renderer, so that its first frame after is drawn at once.
std::vector<SpriteStore::Decoded> decode_now(const ArtList& art, const std::string& assets_dir, const DrawList& picture,
                                             SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    return SpriteStore::decode_all(art, assets_dir, sprites_drawn(art, picture.commands()), canvas_rect(w, h).scale, 2);
}

bool render_driver_named() {
    const char* v = std::getenv("SDL_RENDER_DRIVER");
    return v && *v;
}

}  // namespace

int run_window(const Options& options, const std::string& assets_dir, Storage& storage, LineLog* history,
               WindowOptions window) {
    FrameLog log;
    log.mark("start");
    tune_allocator();

    // Before anything else, so that with no display nothing starts at all.
    VideoSystem video;
    if (std::string why; !video.start(why)) {
        log_error("cannot open the window: " + why + ".");
        log_info(no_display_advice());
        return kExitNoDisplay;
    }
    // What GL would be is checked in another process once the first frame
    // is on view, so that nothing of it is on that frame's way. A start
    // with the same GL driver as one that found it draws as found at once
    // (and checks again, for the next start); one without an answer draws
    // with SDL's software renderer until it has one.
    const bool driver_named = render_driver_named();
    const bool check = window.renderer == RendererChoice::Auto && !driver_named && RendererProbe::possible();
    ProbeMemory probe_memory(window.probe_file, window.writer);
    const std::string gl_driver = check ? gl_driver_fingerprint() : std::string();
    const std::optional<ProbeReport> remembered = check ? probe_memory.recall(gl_driver) : std::optional<ProbeReport>();
    WindowMemory memory(window.place_file, window.writer);
    const WindowRequest request = window_request(window, memory.recall(), utf8_of_path(window.place_file));

    // The game starts first: it needs nothing of SDL, and its first frame
    // says which images to decode while the window opens. The audio device
    // opens once that frame is shown. The front end is handed the game's
    // art as a list: it knows no name in it.
    const ArtList& art = art_list();
    SdlAudio audio(art, assets_dir, false);
    SdlLinks links;
    const std::string platform = options.platform.value_or(sdl_platform_name());
    SdlAppControl app(platform);
    Services services{audio, storage, links, app, platform, history, system_time};
    services.cards = window.cards;
    GameSetup setup = game_setup(options);
    setup.reduced_motion = MotionMemory(window.motion_file, window.writer).reduced(options.reduced_motion);
    const std::unique_ptr<Game> game = make_game(services, std::move(setup));
    log.mark("game started");
    WindowSpeech speech(window.speech_file, window.writer, window.speak, [] { return speech_service_voice(); });
    game->set_telling(speech.telling());
    auto first_images = decode_ahead(art, assets_dir, game->draw_list(), expected_size(request), window.background);

    log.mark("opening window");
    SdlFrontEnd front(art, assets_dir);
    if (!front.open_window(request)) return 1;
    RendererDecision renderer;
    if (!check)
        renderer = decide_renderer(window.renderer, driver_named, nullptr);
    else if (remembered)
        renderer = decide_renderer(window.renderer, false, &*remembered);
    else
        renderer.software = true;
    if (check && !remembered)
        log_info("drawing with SDL's software renderer while the GL renderer is checked");
    else
        log_info(std::string(renderer.software ? "drawing with SDL's software renderer: "
                                               : "drawing with SDL's accelerated renderer: ") +
                 renderer.reason + (remembered ? " (as found at an earlier start)" : ""));
    log.mark("renderer chosen");
    if (!front.start_drawing(renderer.software)) return 1;
    log.mark("window open");
    front.set_audio(&audio);
    if (first_images.valid()) front.adopt(first_images.get());
    GameTurn turn(*game);

    std::optional<RendererProbe> probe;
    // The check's answer is kept for the next start. A start that had none
    // takes it now: where it names a real graphics card, the window draws
    // with the accelerated renderer from then on, its picture made anew.
    const auto take_answer = [&](const ProbeReport& report, bool may_switch) {
        probe.reset();
        probe_memory.remember(gl_driver, report);
        const RendererDecision found = decide_renderer(RendererChoice::Auto, false, &report);
        if (!remembered && (found.software || !may_switch))
            log_info(std::string(found.software ? "drawing with SDL's software renderer: "
                                                : "the next start draws with SDL's accelerated renderer: ") +
                     found.reason);
        if (found.software || !may_switch || !front.software()) return;
        log_info("drawing with SDL's accelerated renderer from now on: " + found.reason);
        log.mark("changing renderer");
        std::vector<SpriteStore::Decoded> images = decode_now(art, assets_dir, turn.picture(), front.renderer());
        if (!front.change_renderer(false)) return;
        front.adopt(std::move(images));
        front.use_sprites(turn.screen_sprites(), turn.picture());
        front.present(turn.picture());
        log.mark("renderer changed");
    };
    // Where the player is, said as speech starts: the first screen, or the
    // screen on view when F2 turns it on.
    const auto say_screen = [&] {
        if (speech.speaking()) speech.tell({{game->room().title(), false}});
    };
    const auto first_shown = [&] {
        audio.open();
        say_screen();
        if (!check) return;
        probe.emplace(RendererProbe::start());
        if (!probe->started()) take_answer(probe->wait(0), true);
    };
    const auto collect_check = [&](const FrameInput&) {
        if (probe && (probe->answered() || probe->overdue(kProbeTimeoutMs)))
            take_answer(probe->wait(kProbeTimeoutMs), true);
    };
    // The speech keys act on every screen; what the game said is spoken
    // (or dropped) after each turn.
    unsigned speech_presses = 0, telling_presses = 0;
    const auto speak = [&] {
        for (; speech_presses < front.speech_presses(); ++speech_presses) {
            speech.toggle();
            say_screen();
        }
        for (; telling_presses < front.telling_presses(); ++telling_presses) game->set_telling(speech.next_telling());
        speech.tell(game->take_announcements());
    };
    run_window_loop(turn, {front, memory, log, first_shown, window.quit_after, collect_check, speak});
    // A game closed before the check answered still keeps its answer, the
    // window gone meanwhile.
    if (probe && termination_signal() == 0) {
        SDL_HideWindow(front.window());
        take_answer(probe->wait(std::min(kProbeTimeoutMs, probe->elapsed_ms() + kProbeExitWaitMs)), false);
    }
    return 0;
}

}  // namespace ardessa
