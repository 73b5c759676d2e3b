// How long the front end takes to show a frame, through the real renderer:
// the software renderer on a memory surface, and SDL's accelerated renderer
// in a window when there is a display (under Xvfb that is Mesa's software
// GL). For every moment, three ways of drawing:
//   changed  - the window's way: only what changed, art made at the size shown
//   whole    - the same art, every frame drawn whole
//   before   - the way it was: every frame whole, the double-size art scaled
//              as it is copied
// Also: start-up to the first frame, and making a screen's images.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "assets/catalog.hpp"
#include "moments.hpp"
#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/frame_compositor.hpp"
#include "platform/sdl/sprite_store.hpp"
#include "screens/rooms.hpp"

namespace {

using namespace ardessa;
using namespace ardessa::bench;

std::string g_assets = ARDESSA_ASSETS_DIR;

enum class Target { Software, Gl };
enum class Way { Changed, Whole, Before };

const char* target_name(Target t) { return t == Target::Software ? "software" : "gl"; }
const char* way_name(Way w) { return w == Way::Changed ? "changed" : w == Way::Whole ? "whole" : "before"; }

// A renderer to draw into: a surface, or a window on the display.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
    }
};

bool have_video() {
    static const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return ok;
}

std::unique_ptr<Output> make_output(Target t, int w, int h, std::string& why) {
    auto out = std::make_unique<Output>();
    if (t == Target::Software) {
        out->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out->surface) out->renderer = SDL_CreateSoftwareRenderer(out->surface);
    } else {
        if (!have_video()) {
            why = std::string("no display: ") + SDL_GetError();
            return nullptr;
        }
        out->window = SDL_CreateWindow("Ardessa bench", 0, 0, w, h, 0);
        if (out->window) out->renderer = SDL_CreateRenderer(out->window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!out->renderer) {
        why = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    return out;
}

void show_frames(benchmark::State& st, Target t, int w, int h, Way way, Moment m) {
    std::string why;
    const auto out = make_output(t, w, h, why);
    if (!out) {
        st.SkipWithError(why.c_str());
        return;
    }
    const Recording rec = record(m, 240);
    const std::vector<DrawList>& lists = rec.lists;
    std::unique_ptr<FrameCompositor> compositor;
    std::unique_ptr<DrawListRenderer> before;
    if (way == Way::Before) {
        SDL_RenderSetLogicalSize(out->renderer, kCanvasWidth, kCanvasHeight);
        before = std::make_unique<DrawListRenderer>(out->renderer, art_list(), g_assets);
    } else {
        compositor = std::make_unique<FrameCompositor>(out->renderer, art_list(), g_assets);
        // As in the window: the screen's images are made as it is entered.
        compositor->use_sprites(room_sprites(rec.room), &lists.front());
        compositor->finish_loading();
    }
    const auto one = [&](const DrawList& l) {
        if (before) {
            before->render(l);
            SDL_RenderPresent(out->renderer);
            return Presented::Whole;
        }
        if (way == Way::Whole) compositor->invalidate();
        return compositor->show(l);
    };
    for (const DrawList& l : lists) one(l);  // warmed up: every image and text made
    std::size_t i = 0;
    long long shown = 0;
    for (auto _ : st) {
        shown += one(lists[i]) != Presented::Nothing;
        if (++i == lists.size()) i = 0;
    }
    st.counters["presented"] = benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kAvgIterations);
    st.counters["frames_in_loop"] = static_cast<double>(lists.size());
}

// What any presented frame costs at least: the canvas texture copied whole
// to the output and presented, against presenting a frame that was only
// cleared. A cache of the still layers would pay the same copy.
void present_floor(benchmark::State& st, Target t, int w, int h, bool copy) {
    std::string why;
    const auto out = make_output(t, w, h, why);
    if (!out) {
        st.SkipWithError(why.c_str());
        return;
    }
    sdl::Texture canvas(SDL_CreateTexture(out->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SDL_SetTextureBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect all{0, 0, w, h};
    for (auto _ : st) {
        if (copy) {
            SDL_RenderCopy(out->renderer, canvas.get(), nullptr, &all);
        } else {
            SDL_RenderClear(out->renderer);
        }
        SDL_RenderPresent(out->renderer);
    }
}

// From nothing to the first frame of the title screen in a window, the
// window's way (its images decoded on other threads while the renderer
// starts) or the way it was; or the renderer alone, the fixed cost.
enum class Start { RendererOnly, FirstFrame, FirstFrameBefore };

void start_up(benchmark::State& st, Start kind) {
    for (auto _ : st) {
        std::future<std::vector<SpriteStore::Decoded>> decoding;
        if (kind == Start::FirstFrame) {
            std::vector<const SpriteInfo*> infos;
            for (const std::string& n : room_sprites(RoomId::GameStart)) infos.push_back(find_sprite(n));
            SpriteStore::ready_decoders();
            decoding = std::async(std::launch::async,
                                  [infos] { return SpriteStore::decode_all(art_list(), g_assets, infos, 1.0, 3); });
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            st.SkipWithError("no display");
            return;
        }
        SDL_Window* window = SDL_CreateWindow("Ardessa bench", 0, 0, 960, 640, SDL_WINDOW_RESIZABLE);
        SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!r) {
            st.SkipWithError("no renderer");
            return;
        }
        std::unique_ptr<Session> game;
        std::unique_ptr<FrameCompositor> compositor;
        std::unique_ptr<DrawListRenderer> painter;
        if (kind == Start::RendererOnly) {
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        } else if (kind == Start::FirstFrame) {
            compositor = std::make_unique<FrameCompositor>(r, art_list(), g_assets);
            compositor->adopt(decoding.get());
            game = std::make_unique<Session>();
            compositor->show(game->game->draw_list());
            compositor->use_sprites(room_sprites(RoomId::GameStart), &game->game->draw_list());
        } else {
            SDL_RenderSetLogicalSize(r, kCanvasWidth, kCanvasHeight);
            painter = std::make_unique<DrawListRenderer>(r, art_list(), g_assets);
            game = std::make_unique<Session>();
            painter->render(game->game->draw_list());
            SDL_RenderPresent(r);
        }
        st.PauseTiming();
        compositor.reset();
        painter.reset();
        game.reset();
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        st.ResumeTiming();
    }
}

// The game itself, spawned as a player starts it, to its first frame
// presented: the time from the spawn to the log's "first frame presented"
// mark (the same monotonic clock), and the renderer's own share (from
// "opening window" to "window open") as a counter.
extern "C" char** environ;

double mark(const std::string& log, const std::string& what) {
    const std::string key = "frame-log: " + what + " at ";
    const auto at = log.find(key);
    return at == std::string::npos ? -1 : std::stod(log.substr(at + key.size()));
}

void spawn_to_first_frame(benchmark::State& st) {
    if (!have_video()) {
        st.SkipWithError("no display");
        return;
    }
    ::setenv("ARDESSA_FRAME_LOG", "1", 1);
    double renderer = 0;
    int n = 0;
    for (auto _ : st) {
        const auto dir = std::filesystem::temp_directory_path() / ("ardessa-start-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        int fds[2];
        if (::pipe(fds) != 0) {
            st.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string d = dir.string();
        char* argv[] = {const_cast<char*>(ARDESSA_BINARY), const_cast<char*>("--quit-after"), const_cast<char*>("1"),
                        const_cast<char*>("--data-dir"),   const_cast<char*>(d.c_str()),      nullptr};
        const double spawned =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        pid_t pid = 0;
        const int err = posix_spawn(&pid, ARDESSA_BINARY, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string log;
        char buf[4096];
        for (ssize_t k; (k = ::read(fds[0], buf, sizeof buf)) > 0;) log.append(buf, static_cast<std::size_t>(k));
        ::close(fds[0]);
        int status = 0;
        if (err == 0) ::waitpid(pid, &status, 0);
        std::filesystem::remove_all(dir);
        const double first = mark(log, "first frame presented");
        if (err != 0 || first < 0) {
            st.SkipWithError(("the game showed no frame: " + log).c_str());
            return;
        }
        st.SetIterationTime((first - spawned) / 1000.0);
        renderer += mark(log, "window open") - mark(log, "opening window");
        ++n;
    }
    st.counters["renderer_ms"] = n ? renderer / n : 0;
}

// Decoding and resampling every image of a screen, at a pixel scale (what
// entering a screen or resizing the window costs, before the upload).
void screen_images(benchmark::State& st, RoomId room, double scale) {
    std::vector<const SpriteInfo*> infos;
    for (const std::string& n : room_sprites(room)) infos.push_back(find_sprite(n));
    SpriteStore::ready_decoders();
    for (auto _ : st) benchmark::DoNotOptimize(SpriteStore::decode_all(art_list(), g_assets, infos, scale, 4).size());
}

const bool registered = [] {
    struct Size {
        Target t;
        int w, h;
    };
    for (const Size s : {Size{Target::Software, 960, 640}, Size{Target::Gl, 960, 640}, Size{Target::Gl, 1920, 1280}})
        for (Way way : {Way::Changed, Way::Whole, Way::Before})
            for (Moment m : all_moments()) {
                const std::string name = std::string("Show/") + target_name(s.t) + "_" + std::to_string(s.w) + "x" +
                                         std::to_string(s.h) + "/" + way_name(way) + "/" + moment_name(m);
                benchmark::RegisterBenchmark(name.c_str(), show_frames, s.t, s.w, s.h, way, m)
                    ->Unit(benchmark::kMicrosecond);
            }
    for (const Size s : {Size{Target::Software, 960, 640}, Size{Target::Gl, 960, 640}, Size{Target::Gl, 1920, 1280}})
        for (const bool copy : {false, true})
            benchmark::RegisterBenchmark((std::string("Present/") + target_name(s.t) + "_" + std::to_string(s.w) + "x" +
                                          std::to_string(s.h) + (copy ? "/canvas_copied" : "/cleared"))
                                             .c_str(),
                                         present_floor, s.t, s.w, s.h, copy)
                ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StartUp/spawn_to_first_frame", spawn_to_first_frame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(15);
    // In the same process again and again: the libraries are loaded and warm,
    // so this is the part of start-up that is the game's own.
    for (const auto& [kind, name] : {std::pair{Start::RendererOnly, "in_process_renderer_only"},
                                     {Start::FirstFrame, "in_process_first_frame"},
                                     {Start::FirstFrameBefore, "in_process_first_frame_before"}})
        benchmark::RegisterBenchmark((std::string("StartUp/") + name).c_str(), start_up, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(12);
    for (const RoomId room : kAllRooms)
        for (double scale : {1.0, 2.0})
            benchmark::RegisterBenchmark((std::string("ScreenImages/") + std::string(room_name(room)) + "/scale_" +
                                          std::to_string(static_cast<int>(scale)))
                                             .c_str(),
                                         screen_images, room, scale)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    if (const char* a = std::getenv("ARDESSA_ASSETS")) g_assets = a;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
