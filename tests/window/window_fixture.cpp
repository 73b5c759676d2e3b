#include "window/window_fixture.hpp"

#include <SDL.h>

#include "app/game_setup.hpp"
#include "assets/catalog.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {

void WindowFixture::TearDown() {
    loop_.reset();
    counted_.reset();
    turn_.reset();
    game_.reset();
    front_.reset();
}

void WindowFixture::open_window(int width, int height) {
    WindowRequest request;
    request.width = width;
    request.height = height;
    // With no window manager, a window at the origin stays on the screen as it grows.
    request.at = std::pair{0, 0};
    open_window(request);
}

void WindowFixture::open_window(const WindowRequest& request) {
    front_ = std::make_unique<SdlFrontEnd>(art_list(), ARDESSA_ASSETS_DIR);
    ASSERT_TRUE(front_->open(request)) << "no window (is DISPLAY set?)";
    front_->present(DrawList{});
    const CommandResult r = run_command("timeout -k 2 60 xdotool search --sync --name '^Ardessa$' 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    // The last window created is ours.
    window_id_ = r.output.substr(r.output.find_last_of('\n') + 1);
    ASSERT_FALSE(window_id_.empty());
    xdo("windowfocus --sync " + window_id_);
}

void WindowFixture::start_game(RoomId first_room, Audio* audio) {
    start_game(nullptr, first_room, audio);
}

void WindowFixture::start_game(Game::RoomFactory factory, RoomId first_room, Audio* audio) {
    const bool own_rooms = static_cast<bool>(factory);
    storage_ = std::make_unique<IniStorage>(dir_.path() / "savedata.ini");
    services_ =
        std::make_unique<Services>(Services{audio ? *audio : headless_audio_, *storage_, links_, app_, "linux"});
    GameSetup setup;
    setup.seed = 1;
    setup.first_room = first_room;
    setup.rooms = std::move(factory);
    game_ = make_game(*services_, std::move(setup));
    turn_ = own_rooms ? std::make_unique<GameTurn>(*game_, nullptr) : std::make_unique<GameTurn>(*game_);
    // Events from before this game (window creation, focus) are not its input.
    FrameInput stale;
    front_->pump(stale);
    seen_touches_.clear();
    seen_keys_.clear();
    seen_backs_ = 0;
    counted_ = std::make_unique<CountingTurn>(*turn_, pointer_queries_);
    WindowLoopParts parts{*front_, memory_, log_};
    parts.gathered = [this](const FrameInput& input) { gathered(input); };
    loop_ = std::make_unique<WindowLoop>(*counted_, parts);
    loop_->start();
    last_presented_ = loop_->last_presented();
    ++presented_[static_cast<int>(last_presented_)];
}

void WindowFixture::gathered(const FrameInput& input) {
    seen_touches_.insert(seen_touches_.end(), input.touches.begin(), input.touches.end());
    seen_keys_.insert(seen_keys_.end(), input.keys.begin(), input.keys.end());
    seen_backs_ += input.back ? 1 : 0;
    seen_aways_ += input.was_away ? 1 : 0;
}

void WindowFixture::frame() {
    if (!loop_) {
        // No game yet: the window's events are only gathered.
        FrameInput input;
        if (!front_->pump(input)) quit_ = true;
        gathered(input);
        return;
    }
    if (loop_->iterate([] { return 1; }) == WindowLoop::Iteration::Ended) quit_ = true;
    last_presented_ = loop_->last_presented();
    ++presented_[static_cast<int>(last_presented_)];
}

bool WindowFixture::frames_until(const std::function<bool()>& done, int max_ms) {
    const Uint64 start = SDL_GetTicks64();
    while (SDL_GetTicks64() - start < static_cast<Uint64>(max_ms)) {
        frame();
        if (done()) return true;
        SDL_Delay(5);
    }
    return false;
}

void WindowFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
        SDL_Delay(5);
    }
}

void WindowFixture::xdo(const std::string& args) {
    const CommandResult r = run_command("timeout -k 2 60 xdotool " + args + " 2>&1");
    ASSERT_EQ(r.status, 0) << "xdotool " << args << ": " << r.output;
}

bool WindowFixture::hold_until_repeated(const std::string& key, int scancode) {
    struct Watch {
        int scancode;
        int repeats = 0;
    } watch{scancode};
    const SDL_EventFilter count = [](void* data, SDL_Event* e) {
        auto* w = static_cast<Watch*>(data);
        if (e->type == SDL_KEYDOWN && e->key.repeat && e->key.keysym.scancode == w->scancode) ++w->repeats;
        return 1;
    };
    SDL_AddEventWatch(count, &watch);
    xdo("keydown " + key);
    const bool repeated = frames_until([&] { return watch.repeats >= 2; });
    SDL_DelEventWatch(count, &watch);
    xdo("keyup " + key);
    return repeated;
}

void WindowFixture::resize(int width, int height) {
    xdo("windowsize --sync " + window_id_ + " " + std::to_string(width) + " " + std::to_string(height));
    int w = 0, h = 0;
    ASSERT_TRUE(frames_until([&] {
        SDL_GetRendererOutputSize(front_->renderer(), &w, &h);
        return w == width && h == height;
    })) << "the renderer still draws at "
        << w << "x" << h;
    xdo("windowfocus --sync " + window_id_);
}

void WindowFixture::click(int x, int y, int button) {
    // `mousemove --sync` waits for a movement, and there is none when the
    // pointer is already there.
    const std::string at = run_command("xdotool getmouselocation --shell").output;
    const std::string here = "X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n";
    const std::string press = "click " + std::to_string(button);
    if (at.rfind(here, 0) == 0)
        xdo(press);
    else
        xdo("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " " + press);
}

}  // namespace ardessa::test
