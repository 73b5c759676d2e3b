// The window's wiring. The order matters for the time to the first frame:
// the display is checked before anything starts, the GL check runs in
// another process meanwhile, and the game's first frame says which images
// to decode while the window opens.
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
#include "assets/frame_art.hpp"
#include "platform/log.hpp"
#include "platform/runtime/canvas_mapping.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/probe_memory.hpp"
#include "platform/sdl/free_heap.hpp"
#include "platform/sdl/renderer_probe.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_app_control.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/sdl/sdl_links.hpp"
#include "platform/sdl/video_system.hpp"
#include "platform/sdl/window_loop.hpp"
#include "platform/sdl/window_memory.hpp"
#include "platform/sdl/motion_memory.hpp"

namespace ardessa {

namespace {
// The longest the check of the GL renderer may take (it usually takes a
// tenth of a second).
constexpr int kProbeTimeoutMs = 3000;

// Decodes the images the first frame shows on other threads, for the
// window's expected size, while the video system, the window and the
// renderer start (most of the time to the first frame is theirs).
std::future<std::vector<SpriteStore::Decoded>> decode_ahead(const std::string& assets_dir, const DrawList& first,
                                                            WindowSize size) {
    const std::vector<const SpriteInfo*> infos = sprites_drawn(first.commands());
    const double scale = canvas_rect(size.width, size.height).scale;
    SpriteStore::ready_decoders();
    try {
        return std::async(std::launch::async,
                          [assets_dir, infos, scale] { return SpriteStore::decode_all(assets_dir, infos, scale, 2); });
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
    // What GL would be is checked in another process while the game starts
    // and the window opens; or, when a start with the same GL driver found it
    // already, once the first frame is on view, for the next start.
    const bool driver_named = render_driver_named();
    const bool check = window.renderer == RendererChoice::Auto && !driver_named;
    ProbeMemory probe_memory(window.probe_file, window.writer);
    const std::string gl_driver = check ? gl_driver_fingerprint() : std::string();
    const std::optional<ProbeReport> remembered =
        check ? probe_memory.recall(gl_driver) : std::optional<ProbeReport>();
    std::optional<RendererProbe> probe;
    if (check && !remembered) probe.emplace(RendererProbe::start());
    WindowMemory memory(window.place_file, window.writer);
    const WindowRequest request = window_request(window, memory.recall(), window.place_file.string());

    // The game starts first: it needs nothing of SDL, and its first frame
    // says which images to decode while the window opens. The audio device
    // opens once that frame is shown.
    SdlAudio audio(assets_dir, false);
    SdlLinks links;
    const std::string platform = options.platform.value_or(sdl_platform_name());
    SdlAppControl app(platform);
    Services services{audio, storage, links, app, platform, history, system_time};
    GameSetup setup = game_setup(options);
    setup.reduced_motion = MotionMemory(window.motion_file, window.writer).reduced(options.reduced_motion);
    const std::unique_ptr<Game> game = make_game(services, std::move(setup));
    log.mark("game started");
    auto first_images = decode_ahead(assets_dir, game->draw_list(), expected_size(request));

    log.mark("opening window");
    SdlFrontEnd front(assets_dir);
    if (!front.open_window(request)) return 1;
    const bool checked = remembered || (probe && probe->started());
    if (probe && !probe->started() && !probe->why_not().empty())
        log_info("the GL renderer is not checked: " + probe->why_not());
    ProbeReport report;
    if (remembered) {
        report = *remembered;
    } else if (checked) {
        report = probe->wait(kProbeTimeoutMs);
        probe_memory.remember(gl_driver, report);
    }
    const RendererDecision renderer = decide_renderer(window.renderer, driver_named, checked ? &report : nullptr);
    log_info(std::string(renderer.software ? "drawing with SDL's software renderer: "
                                           : "drawing with SDL's accelerated renderer: ") +
             renderer.reason + (remembered ? " (as found at an earlier start)" : ""));
    log.mark("renderer chosen");
    if (!front.start_drawing(renderer.software)) return 1;
    log.mark("window open");
    front.set_audio(&audio);
    if (first_images.valid()) front.adopt(first_images.get());
    GameTurn turn(*game);
    // A check made again once the first frame is shown is kept for the next
    // start when it answers.
    const auto first_shown = [&] {
        audio.open();
        if (remembered) probe.emplace(RendererProbe::start());
    };
    const auto collect_check = [&](const FrameInput&) {
        if (!remembered || !probe || !probe->started() || !probe->answered()) return;
        probe_memory.remember(gl_driver, probe->wait(kProbeTimeoutMs));
        probe.reset();
    };
    run_window_loop(turn, {front, memory, log, first_shown, window.quit_after, collect_check});
    return 0;
}

}  // namespace ardessa
