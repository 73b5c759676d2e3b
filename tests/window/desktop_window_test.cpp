// The window as a desktop app's: it opens centred and never smaller than
// half the picture, the game's keys reach the game once each while the
// window keeps its own, Escape leaves full screen, the pointer is a hand
// over controls, and the bars show the background's tone.
#include <SDL.h>

#include "platform/runtime/frame_art.hpp"
#include "screens/rooms.hpp"
#include "state/game_state.hpp"
#include "window/window_fixture.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

// A control of 160 x 80, and a decoration that takes no touches.
class Button final : public Object {
public:
    explicit Button(int& touches) : Object("Button"), touches_(touches) {}
    bool takes_touches() const override { return true; }
    bool wants_back() const override { return true; }
    void on_touch() override { ++touches_; }
    void on_back() override { ++backs; }
    Box bbox() const override { return {x, y, x + 160, y + 80}; }
    void on_draw(DrawList& d) override { d.rect(x, y, x + 160, y + 80, Color{200, 40, 40, 255}); }
    int backs = 0;

private:
    int& touches_;
};

class Decoration final : public Object {
public:
    Decoration() : Object("Decoration") {}
    Box bbox() const override { return {x, y, x + 160, y + 80}; }
    void on_draw(DrawList& d) override { d.rect(x, y, x + 160, y + 80, Color{40, 200, 40, 255}); }
};

class DesktopWindowTest : public WindowFixture {
protected:
    void start_probe(const char* background = "") {
        start_game(
            [this, background](Game& g, RoomId id) {
                auto room = std::make_unique<Room>(g, std::string(room_name(id)), background);
                button_ = &room->create<Button>(400, 280, touches_);
                room->create<Decoration>(100, 100);
                return room;
            },
            RoomId::GameStart);
    }
    std::string geometry() { return run_command("xdotool getwindowgeometry " + window_id_).output; }
    void move_pointer(int x, int y) { xdo("mousemove --sync " + std::to_string(x) + " " + std::to_string(y)); }

    Button* button_ = nullptr;
    int touches_ = 0;
};

TEST_F(DesktopWindowTest, OpensCentredOnTheDisplay) {
    open_window(WindowRequest{});
    if (HasFatalFailure()) return;
    const std::string g = geometry();
    // Xvfb's screen is 1280 x 800.
    EXPECT_NE(g.find("Position: 160,80"), std::string::npos) << g;
    EXPECT_NE(g.find("Geometry: 960x640"), std::string::npos) << g;
    EXPECT_EQ(front_->place(), (WindowPlace{160, 80, 960, 640, false}));
}

TEST_F(DesktopWindowTest, IsNeverSmallerThanHalfThePicture) {
    WindowRequest r;
    r.width = 200;
    r.height = 150;
    r.at = std::pair{0, 0};
    open_window(r);
    if (HasFatalFailure()) return;
    EXPECT_NE(geometry().find("Geometry: 480x320"), std::string::npos) << geometry();
    // What a window manager keeps it to.
    const MinSize least = window_min_size(window_id_);
    EXPECT_EQ(least.width, 480);
    EXPECT_EQ(least.height, 320);
}

TEST_F(DesktopWindowTest, TheGamesKeysReachItOnceEachAndTheWindowsOwnDoNot) {
    open_window();
    if (HasFatalFailure()) return;
    start_probe();
    xdo("key space Return KP_Enter b m q e s c a h 1 2 3 4 KP_1 KP_4 x Tab");
    const std::vector<Key> want = {Key::Space, Key::Enter, Key::Enter, Key::B,     Key::M,   Key::Q,   Key::E,
                                   Key::S,     Key::C,     Key::A,     Key::H,     Key::One, Key::Two, Key::Three,
                                   Key::Four,  Key::One,   Key::Four,  Key::Other, Key::Tab};
    ASSERT_TRUE(frames_until([&] { return seen_keys_.size() >= want.size(); })) << seen_keys_.size();
    EXPECT_EQ(seen_keys_, want);
    // Modifiers alone, and the window's keys, are no key of the game's.
    xdo("key Shift_L Control_L Alt_L Super_L Caps_Lock Caps_Lock F11");
    ASSERT_TRUE(frames_until([&] { return front_->fullscreen(); }));
    xdo("key alt+Return");
    ASSERT_TRUE(frames_until([&] { return !front_->fullscreen(); }));
    frames(10);
    EXPECT_EQ(seen_keys_.size(), want.size());
    EXPECT_EQ(seen_backs_, 0);
    // A key held down until it repeats is one press; so is shift+b.
    ASSERT_TRUE(hold_until_repeated("space", SDL_SCANCODE_SPACE)) << "the held key never repeated";
    xdo("key shift+b");
    ASSERT_TRUE(frames_until([&] { return seen_keys_.size() == want.size() + 2; }));
    frames(20);
    ASSERT_EQ(seen_keys_.size(), want.size() + 2);
    EXPECT_EQ(seen_keys_[want.size()], Key::Space);
    EXPECT_EQ(seen_keys_[want.size() + 1], Key::B);
}

TEST_F(DesktopWindowTest, EscapeLeavesFullScreenAndIsOtherwiseTheBackKey) {
    WindowRequest r;
    r.at = std::pair{0, 0};
    r.fullscreen = true;
    open_window(r);
    if (HasFatalFailure()) return;
    start_probe();
    ASSERT_TRUE(front_->fullscreen());
    EXPECT_TRUE(front_->place().fullscreen);
    xdo("key Escape");
    ASSERT_TRUE(frames_until([&] { return !front_->fullscreen(); }));
    frames(10);
    EXPECT_EQ(seen_backs_, 0);
    EXPECT_EQ(button_->backs, 0);
    EXPECT_TRUE(seen_keys_.empty());
    // The place it went back to is the one it opened at.
    EXPECT_EQ(front_->place(), (WindowPlace{0, 0, 960, 640, false}));
    xdo("key Escape");
    ASSERT_TRUE(frames_until([&] { return button_->backs == 1; }));
    EXPECT_TRUE(seen_keys_.empty());
    EXPECT_FALSE(front_->fullscreen());
}

TEST_F(DesktopWindowTest, TheFrameAfterGoingAwayOrComingBackSaysSo) {
    open_window();
    if (HasFatalFailure()) return;
    start_probe();
    frames(5);
    ASSERT_EQ(seen_aways_, 0);
    const auto push = [&](Uint32 type, Uint8 window_event = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.windowID = SDL_GetWindowID(front_->window());
        e.window.event = window_event;
        SDL_PushEvent(&e);
    };
    struct Step {
        Uint32 type;
        Uint8 event;
        int aways;  // frames with was_away so far
    } steps[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, 1},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 2},
        {SDL_APP_WILLENTERBACKGROUND, 0, 3},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, 3},
        {SDL_APP_DIDENTERFOREGROUND, 0, 3},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 4},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 4},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.type) + "/" + std::to_string(s.event));
        push(s.type, s.event);
        frame();
        EXPECT_EQ(seen_aways_, s.aways);
        frames(3);
        EXPECT_EQ(seen_aways_, s.aways);  // on one frame only
    }
}

TEST_F(DesktopWindowTest, ThePointerIsAHandOverControlsAndAnArrowElsewhere) {
    open_window();
    if (HasFatalFailure()) return;
    start_probe();
    move_pointer(20, 600);
    frames(5);
    EXPECT_FALSE(front_->pointer_is_hand());
    const int changes = front_->pointer_changes();

    move_pointer(480, 320);  // over the button
    EXPECT_TRUE(frames_until([&] { return front_->pointer_is_hand(); }));
    EXPECT_EQ(front_->pointer_changes(), changes + 1);
    for (const auto& [x, y] : {std::pair{410, 290}, {550, 350}, {500, 300}}) move_pointer(x, y);
    frames(10);
    EXPECT_TRUE(front_->pointer_is_hand());
    EXPECT_EQ(front_->pointer_changes(), changes + 1);  // set once: no flicker

    // Still, over a still picture: nothing is asked at all.
    const int asked = pointer_queries_;
    frames(30);
    EXPECT_EQ(pointer_queries_, asked);

    move_pointer(150, 130);  // over the decoration
    EXPECT_TRUE(frames_until([&] { return !front_->pointer_is_hand(); }));
    EXPECT_EQ(front_->pointer_changes(), changes + 2);

    // The control comes to the still pointer: the picture changed, so it is asked.
    button_->x = 90;
    button_->y = 90;
    EXPECT_TRUE(frames_until([&] { return front_->pointer_is_hand(); }));

    // In a letterbox bar, where a click reaches nothing.
    resize(1200, 640);
    if (HasFatalFailure()) return;
    button_->x = 0;
    button_->y = 280;
    move_pointer(125, 300);  // the canvas starts at x 120
    EXPECT_TRUE(frames_until([&] { return front_->pointer_is_hand(); }));
    move_pointer(100, 300);
    EXPECT_TRUE(frames_until([&] { return !front_->pointer_is_hand(); }));
}

TEST_F(DesktopWindowTest, TheBarsShowADarkToneOfTheScreensBackground) {
    open_window();
    if (HasFatalFailure()) return;
    start_probe("BgGame");
    resize(1200, 640);
    if (HasFatalFailure()) return;
    frames(5);
    const Pixels shown = grab_window(window_id_);
    ASSERT_TRUE(shown.ok());
    // The canvas is at x 120 to 1079: its left and right edges, as shown,
    // against the bars beside them.
    double mean[3] = {0, 0, 0};
    int n = 0;
    for (int y = 0; y < 640; ++y)
        for (int x : {120,  121,  122,  123,  124,  125,  126,  127,  128,  129,
                      1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079}) {
            for (int k = 0; k < 3; ++k) mean[k] += (shown.rgb(x, y) >> (16 - 8 * k)) & 0xff;
            ++n;
        }
    const std::uint32_t bar = shown.rgb(60, 320);
    EXPECT_NE(bar, 0u);
    EXPECT_EQ(shown.rgb(1150, 600), bar);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(static_cast<double>((bar >> (16 - 8 * k)) & 0xff), kBarShade * mean[k] / n, 3) << std::hex << bar;
}

// The game on its game screen in the window, for a key and a click to be
// compared.
class WindowGameTest : public WindowFixture {
protected:
    struct Seen {
        std::vector<double> state;
        std::vector<int> board;
        bool operator==(const Seen&) const = default;
    };
    Seen seen() {
        Seen s;
        for_each_scalar(game_->state(),
                        [&](std::string_view, const auto& v) { s.state.push_back(static_cast<double>(v)); });
        s.board.assign(game_->state().n.begin(), game_->state().n.end());
        return s;
    }
    // A bet of one on 1, 2 and 3 at the fastest speed, then START by
    // `start`; what the game holds 40 frames after START arrived.
    Seen play(const std::function<void()>& start) {
        open_window();
        if (HasFatalFailure()) return {};
        start_game(RoomId::ClassicRoom);
        for (const auto& [x, y] : {std::pair{348, 604}, {319, 123}, {384, 123}, {449, 123}}) {
            const std::size_t n = seen_touches_.size();
            click(x, y);
            EXPECT_TRUE(frames_until([&] { return seen_touches_.size() > n; }));
        }
        frames(5);
        const std::size_t touches = seen_touches_.size(), keys = seen_keys_.size();
        start();
        EXPECT_TRUE(frames_until([&] { return seen_touches_.size() > touches || seen_keys_.size() > keys; }));
        frames(40);
        return seen();
    }
};

TEST_F(WindowGameTest, SpaceStartsAGameExactlyAsAClickOnStart) {
    const Seen by_click = play([&] { click(573, 604); });
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(game_->state().ispicking, 1);
    TearDown();
    const Seen by_key = play([&] { xdo("key space"); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(game_->state().ispicking, 1);
    EXPECT_TRUE(by_key == by_click);
}

}  // namespace
}  // namespace ardessa::test
