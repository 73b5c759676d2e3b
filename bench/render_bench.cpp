// What drawing a frame costs in software (SDL's software renderer on a
// 960 x 640 surface, as the headless screenshots draw): the game screen
// settled after a jackpot with and without its show. A measure of the show's
// share of the rasterising, not of any one graphics card.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "assets/catalog.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/storage/ini_storage.hpp"
#include "screens/game/celebration.hpp"
#include "screens/game/start_roll.hpp"

namespace {

using namespace ardessa;

// The draw lists of one jackpot visit: a frame at each of the given ages of
// the show, and one after it.
struct Frames {
    std::vector<DrawList> show;
    DrawList after;
};

Frames capture(const std::vector<int>& ages) {
    const auto dir = std::filesystem::temp_directory_path() / ("ardessa-rbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    HeadlessAudio audio;
    HeadlessLinks links;
    HeadlessApp app;
    IniStorage storage(dir / "savedata.ini");
    Services services{audio, storage, links, app, "linux"};
    GameSetup setup;
    setup.seed = 7;
    const std::unique_ptr<Game> started = make_game(services, std::move(setup));
    Game& game = *started;
    const auto touch = [&](double x, double y) {
        FrameInput in;
        in.touches.push_back({x, y});
        game.run_frame(in);
    };
    const auto touch_named = [&](const char* name) {
        const Box b = game.room().find(name)->bbox();
        touch((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    };
    touch_named("Play");
    game.run_frame({});
    touch_named("MessageBox");
    touch_named("Go");
    game.run_frame({});
    game.state().speedpick = 3;
    touch_named("BetOne");
    for (int k = 1; k <= 10; ++k) touch(299 + 65 * (k - 1) + 20, 102 + 21);
    auto next = std::make_shared<int>(0);
    game.room().find_as<StartRoll>("StartRoll")->set_number_source([next] { return (*next)++ % 20 + 1; });
    touch_named("StartRoll");
    while (game.state().ispicking == 1) game.run_frame({});
    const auto& show = *game.room().find_as<Celebration>(kCelebrationName);
    Frames out;
    for (int age : ages) {
        while (show.age() < age && show.tier() != CelebrationTier::None) game.run_frame({});
        out.show.push_back(game.draw_list());
    }
    while (show.tier() != CelebrationTier::None) game.run_frame({});
    out.after = game.draw_list();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return out;
}

struct Canvas {
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    sdl::Renderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<DrawListRenderer> painter;
    Canvas() {
        SDL_RenderSetLogicalSize(renderer.get(), kCanvasWidth, kCanvasHeight);
        painter = std::make_unique<DrawListRenderer>(renderer.get(), art_list(), ARDESSA_ASSETS_DIR);
    }
};

const Frames& frames() {
    static const Frames f = capture({10, 60, 120, 200, 300});
    return f;
}

// The list without the commands that draw sprite `name`.
DrawList without(const DrawList& list, const std::string& name) {
    DrawList out;
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                if (c.name != name) out.sprite(c.name, c.frame, c.x, c.y);
                break;
            case DrawCommand::Kind::Text:
                out.text(c.name, c.x, c.y, c.font, c.align, c.color);
                break;
            case DrawCommand::Kind::Rect:
                out.rect(c.x, c.y, c.x2, c.y2, c.color);
                break;
        }
    }
    return out;
}

// The settled screen as it was before hits glowed.
void BM_RenderSettledWithoutGlow(benchmark::State& st) {
    Canvas c;
    const DrawList list = without(frames().after, "HitGlow");
    c.painter->render(list);
    for (auto _ : st) c.painter->render(list);
}
BENCHMARK(BM_RenderSettledWithoutGlow);

void BM_RenderSettledAfterTheShow(benchmark::State& st) {
    Canvas c;
    c.painter->render(frames().after);  // load the images once
    for (auto _ : st) c.painter->render(frames().after);
}
BENCHMARK(BM_RenderSettledAfterTheShow);

// The jackpot's show at ages 10 (opening flash), 60, 120, 200 and 300 frames.
void BM_RenderJackpotShow(benchmark::State& st) {
    Canvas c;
    const DrawList& list = frames().show[static_cast<std::size_t>(st.range(0))];
    c.painter->render(list);
    for (auto _ : st) c.painter->render(list);
    st.counters["draw_commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_RenderJackpotShow)->DenseRange(0, 4);

}  // namespace

BENCHMARK_MAIN();
