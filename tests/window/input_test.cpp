// Mouse, fingers and keys in a real window reach the game as touches in
// canvas coordinates and as the Back key, through the letterbox.
#include <SDL.h>

#include "window/window_fixture.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

struct Counts {
    int target = 0;
    int edge = 0;
    int backs = 0;
};

// A control in the middle of the canvas, 160 x 80, that also takes the Back key.
class Target final : public Object {
public:
    explicit Target(Counts& c) : Object("Target"), c_(c) {}
    bool takes_touches() const override { return true; }
    bool wants_back() const override { return true; }
    void on_touch() override { ++c_.target; }
    void on_back() override { ++c_.backs; }
    Box bbox() const override { return {x, y, x + 160, y + 80}; }
    void on_draw(DrawList& d) override { d.rect(x, y, x + 160, y + 80, Color{200, 40, 40, 255}); }

private:
    Counts& c_;
};

// A strip along the canvas's left and bottom edges: a press in a letterbox
// bar that were clamped onto the canvas would land here.
class Edge final : public Object {
public:
    explicit Edge(Counts& c) : Object("Edge"), c_(c) {}
    bool takes_touches() const override { return true; }
    void on_touch() override { ++c_.edge; }
    Box bbox() const override { return {0, 0, 40, 640}; }

private:
    Counts& c_;
};

class InputTest : public WindowFixture {
protected:
    void SetUp() override {
        open_window();
        if (HasFatalFailure()) return;
        start_game(
            [this](Game& g, RoomId id) {
                auto room = std::make_unique<Room>(g, std::string(room_name(id)));
                room->create<Target>(400, 280, counts_);
                room->create<Edge>(0, 0, counts_);
                return room;
            },
            RoomId::GameStart);
    }

    // Clicks at a window point and waits for the front end to report it; a
    // click that should reach nothing is followed by a control click on
    // the target, so that its silence is known rather than hoped for.
    void click_and_settle(int x, int y) {
        const std::size_t before = seen_touches_.size();
        click(x, y);
        frames_until([&] { return seen_touches_.size() > before; });
    }

    Counts counts_;
};

TEST_F(InputTest, WindowOpensAtTheOriginWithItsTitle) {
    EXPECT_EQ(run_command("xdotool getwindowname " + window_id_).output, "Ardessa");
    const std::string geometry = run_command("xdotool getwindowgeometry " + window_id_).output;
    EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 960x640"), std::string::npos) << geometry;
}

TEST_F(InputTest, ClicksReachTheCanvasThroughTheLetterbox) {
    struct Click {
        int x, y;          // in the window
        bool lands;        // on the canvas at all
        double cx, cy;     // where on the canvas
        const char* what;  // which object gets it
    };
    struct Shape {
        int w, h;
        std::vector<Click> clicks;
    };
    const Shape shapes[] = {
        {1200,
         640,
         {{600, 320, true, 480, 320, "target"},
          {60, 320, false, 0, 0, ""},
          {1140, 320, false, 0, 0, ""},
          {125, 100, true, 5, 100, "edge"},
          {119, 600, false, 0, 0, ""}}},
        {960,
         800,
         {{480, 400, true, 480, 320, "target"},
          {480, 40, false, 0, 0, ""},
          {20, 760, false, 0, 0, ""},
          {20, 700, true, 20, 620, "edge"}}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        resize(shape.w, shape.h);
        if (HasFatalFailure()) return;
        for (const Click& c : shape.clicks) {
            SCOPED_TRACE("click at " + std::to_string(c.x) + "," + std::to_string(c.y));
            const Counts before = counts_;
            const std::size_t seen = seen_touches_.size();
            if (c.lands)
                click_and_settle(c.x, c.y);
            else
                click(c.x, c.y);  // no wait: the control click below comes after it
            if (c.lands) {
                ASSERT_EQ(seen_touches_.size(), seen + 1);
                EXPECT_NEAR(seen_touches_.back().x, c.cx, 1.0);
                EXPECT_NEAR(seen_touches_.back().y, c.cy, 1.0);
                EXPECT_EQ(counts_.target - before.target, std::string(c.what) == "target" ? 1 : 0);
                EXPECT_EQ(counts_.edge - before.edge, std::string(c.what) == "edge" ? 1 : 0);
            } else {
                // Then a click on the target: only that one arrives.
                click_and_settle(shape.w / 2, shape.h / 2);
                frames(3);
                ASSERT_EQ(seen_touches_.size(), seen + 1);
                EXPECT_NEAR(seen_touches_.back().x, 480, 1.0);
                EXPECT_EQ(counts_.target, before.target + 1);
                EXPECT_EQ(counts_.edge, before.edge);
            }
        }
    }
}

TEST_F(InputTest, OtherMouseButtonsAreNotTouches) {
    const std::size_t seen = seen_touches_.size();
    click(480, 320, 3);
    frames(20);
    click_and_settle(480, 320);
    EXPECT_EQ(seen_touches_.size(), seen + 1);
    EXPECT_EQ(counts_.target, 1);
}

TEST_F(InputTest, BackspaceIsTheBackKeyOncePerPress) {
    xdo("key BackSpace");
    ASSERT_TRUE(frames_until([&] { return counts_.backs == 1; }));
    frames(30);  // the key's release is no second press
    EXPECT_EQ(counts_.backs, 1);

    // Two presses while frames run (in one frame they would be one press).
    run_command("(xdotool key --delay 250 BackSpace BackSpace >/dev/null 2>&1 &)");
    ASSERT_TRUE(frames_until([&] { return counts_.backs == 3; })) << counts_.backs;
    ASSERT_TRUE(frames_until([] { return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_BACKSPACE] == 0; }));
    frames(20);

    // Held down long enough for the key to repeat: still one press.
    ASSERT_TRUE(hold_until_repeated("BackSpace", SDL_SCANCODE_BACKSPACE)) << "the held key never repeated";
    ASSERT_TRUE(frames_until([] { return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_BACKSPACE] == 0; }));
    frames(30);
    EXPECT_EQ(counts_.backs, 4);

    // A repeat as the system reports it is ignored; the Android Back button
    // is the Back key too.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(front_->window());
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    e.key.keysym.sym = SDLK_BACKSPACE;
    e.key.repeat = 1;
    SDL_PushEvent(&e);
    frames(5);
    EXPECT_EQ(counts_.backs, 4);
    e.key.repeat = 0;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    frames(5);
    EXPECT_EQ(counts_.backs, 5);
    // Escape in a window is the Back key too; other keys are not.
    xdo("key Escape");
    EXPECT_TRUE(frames_until([&] { return counts_.backs == 6; }));
    xdo("key space Return b 1");
    frames(30);
    EXPECT_EQ(counts_.backs, 6);
    EXPECT_EQ(seen_backs_, 6);
}

TEST_F(InputTest, FingersReachTheCanvasThroughTheLetterbox) {
    resize(1200, 640);
    if (HasFatalFailure()) return;
    struct Case {
        float fx, fy;  // normalised to the window, as the system reports them
        bool lands;
        double cx, cy;
        int target, edge;
    };
    const Case cases[] = {
        {0.5f, 0.5f, true, 480, 320, 1, 0},
        {0.05f, 0.5f, false, 0, 0, 0, 0},    // left bar
        {0.11f, 0.5f, true, 12, 320, 0, 1},  // just inside the canvas
        {0.96f, 0.9f, false, 0, 0, 0, 0},    // right bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fx);
        const Counts before = counts_;
        const std::size_t seen = seen_touches_.size();
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = c.fx;
        e.tfinger.y = c.fy;
        e.tfinger.pressure = 1;
        e.tfinger.windowID = SDL_GetWindowID(front_->window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        // The mouse press the system makes up for the same tap is no second touch.
        SDL_Event m{};
        m.type = SDL_MOUSEBUTTONDOWN;
        m.button.which = SDL_TOUCH_MOUSEID;
        m.button.button = SDL_BUTTON_LEFT;
        m.button.state = SDL_PRESSED;
        m.button.x = static_cast<int>(c.fx * 1200);
        m.button.y = static_cast<int>(c.fy * 640);
        m.button.windowID = e.tfinger.windowID;
        ASSERT_EQ(SDL_PushEvent(&m), 1);
        frames(3);
        ASSERT_EQ(seen_touches_.size(), seen + (c.lands ? 1 : 0));
        if (c.lands) {
            EXPECT_NEAR(seen_touches_.back().x, c.cx, 1.0);
            EXPECT_NEAR(seen_touches_.back().y, c.cy, 1.0);
        }
        EXPECT_EQ(counts_.target - before.target, c.target);
        EXPECT_EQ(counts_.edge - before.edge, c.edge);
    }
}

TEST_F(InputTest, TouchesBetweenFramesGoToTheNextFrameInOrder) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.windowID = SDL_GetWindowID(front_->window());
    for (float fx : {0.5f, 0.02f, 0.25f}) {
        e.tfinger.x = fx;
        e.tfinger.y = 0.5f;
        e.tfinger.fingerId++;
        SDL_PushEvent(&e);
    }
    FrameInput input;
    front_->pump(input);
    ASSERT_EQ(input.touches.size(), 3u);
    EXPECT_NEAR(input.touches[0].x, 480, 1);
    EXPECT_NEAR(input.touches[1].x, 19.2, 1);
    EXPECT_NEAR(input.touches[2].x, 240, 1);
}

TEST_F(InputTest, SystemQuitEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    FrameInput input;
    EXPECT_FALSE(front_->pump(input));
    EXPECT_TRUE(front_->quit_requested());
}

class CountingAudio final : public Audio {
public:
    void play(std::string_view) override {}
    void loop(std::string_view) override {}
    void stop(std::string_view) override {}
    bool is_playing(std::string_view) const override { return false; }
    void pause_all() override { ++pauses; }
    void resume_all() override { ++resumes; }
    int pauses = 0, resumes = 0;
};

TEST_F(InputTest, BackgroundAndMinimisePauseTheMusicUntilBothEnd) {
    CountingAudio audio;
    front_->set_audio(&audio);
    const auto push = [&](Uint32 type, Uint8 window_event = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.windowID = SDL_GetWindowID(front_->window());
        e.window.event = window_event;
        SDL_PushEvent(&e);
        FrameInput input;
        front_->pump(input);
    };
    push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(audio.pauses, 1);
    EXPECT_TRUE(front_->background());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(audio.pauses, 1);  // already paused
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(audio.resumes, 0);  // still minimised
    EXPECT_FALSE(front_->background());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(audio.resumes, 1);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(audio.pauses, 2);
    EXPECT_EQ(audio.resumes, 2);
    front_->set_audio(nullptr);
}

TEST_F(InputTest, F11AndAltEnterToggleFullScreen) {
    const auto full = [&] { return (SDL_GetWindowFlags(front_->window()) & SDL_WINDOW_FULLSCREEN) != 0; };
    ASSERT_FALSE(full());
    xdo("key F11");
    EXPECT_TRUE(frames_until(full));
    xdo("key alt+Return");
    EXPECT_TRUE(frames_until([&] { return !full(); }));
    EXPECT_EQ(seen_backs_, 0);
}

}  // namespace
}  // namespace ardessa::test
