// What the real window shows, read back from the X server, now that frames
// are drawn only where they change: whole after a resize, an expose, a lost
// canvas or a switch to full screen; a new screen shown completely; input
// still read while nothing is presented.
#include <SDL.h>

#include "screens/rooms.hpp"
#include "window/software_output.hpp"
#include "window/window_fixture.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

// A still picture: coloured blocks, a sprite and a text, and a control.
class Picture final : public Object {
public:
    explicit Picture(int& touches) : Object("Picture"), touches_(touches) {}
    bool takes_touches() const override { return true; }
    void on_touch() override { ++touches_; }
    Box bbox() const override { return {400, 280, 560, 360}; }
    void on_draw(DrawList& d) override {
        d.rect(0, 0, 960, 640, Color{20, 40, 120, 255});
        d.rect(0, 0, 480, 320, Color{200, 30, 30, 255});
        d.rect(480, 320, 960, 640, Color{30, 160, 60, 255});
        d.rect(400, 280, 560, 360, Color{240, 240, 240, 255});
        d.sprite("Music", 0, 100, 500);
        d.text("STILL", 700, 100, Font::Title, Align::Center, Color{255, 255, 255, 255});
    }

private:
    int& touches_;
};

// Counts the pixels of the window that differ from what the software path
// draws for the same list at the window's size by more than a rounding.
int differing(const Pixels& shown, const DrawList& list) {
    SoftwareOutput expected(ARDESSA_ASSETS_DIR, shown.width, shown.height);
    if (!expected.ok()) return -1;
    expected.show(list);
    const Pixels want = expected.pixels();
    if (want.width != shown.width || want.height != shown.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < want.argb.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((want.argb[i] >> shift) & 0xff);
            const int b = static_cast<int>((shown.argb[i] >> shift) & 0xff);
            if (std::abs(a - b) > 3) {
                ++n;
                break;
            }
        }
    return n;
}

class RedrawTest : public WindowFixture {
protected:
    void start_picture() {
        open_window();
        if (HasFatalFailure()) return;
        start_game(
            [this](Game& g, RoomId) {
                auto room = std::make_unique<Room>(g, "Picture");
                room->create<Picture>(0, 0, touches_);
                return room;
            },
            RoomId::GameStart);
    }
    // Frames until the window shows the game's frame (the X server takes the
    // picture in its own time); the count of pixels that still differ.
    int settle_and_compare() {
        int diff = -1;
        frames_until([&] {
            const Pixels shown = grab_window(window_id_);
            diff = shown.ok() ? differing(shown, game_->draw_list()) : -1;
            return diff == 0;
        });
        return diff;
    }

    int touches_ = 0;
};

TEST_F(RedrawTest, AStillPictureIsPresentedOnceYetClicksStillArrive) {
    start_picture();
    if (HasFatalFailure()) return;
    frames(3);
    EXPECT_EQ(settle_and_compare(), 0);
    const int shown = presented_[1] + presented_[2];
    frames(30);
    EXPECT_EQ(presented_[1] + presented_[2], shown);  // nothing changed, nothing presented
    click(480, 320);
    EXPECT_TRUE(frames_until([&] { return touches_ == 1; }));
    EXPECT_EQ(presented_[1] + presented_[2], shown);
}

TEST_F(RedrawTest, AfterAResizeTheWholeFrameIsDrawnAtTheNewSize) {
    start_picture();
    if (HasFatalFailure()) return;
    frames(3);
    for (const auto& [w, h] : {std::pair{1200, 800}, {1100, 640}, {960, 800}, {700, 500}, {960, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        resize(w, h);
        if (HasFatalFailure()) return;
        EXPECT_EQ(settle_and_compare(), 0);
    }
}

TEST_F(RedrawTest, ExposedWindowAndLostCanvasAreDrawnWhole) {
    start_picture();
    if (HasFatalFailure()) return;
    frames(5);
    const auto push = [&](Uint32 type, Uint8 window_event) {
        SDL_Event e{};
        e.type = type;
        e.window.windowID = SDL_GetWindowID(front_->window());
        e.window.event = window_event;
        SDL_PushEvent(&e);
    };
    struct Case {
        const char* what;
        Uint32 type;
        Uint8 window_event;
    };
    for (const Case c :
         {Case{"expose", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED}, Case{"targets reset", SDL_RENDER_TARGETS_RESET, 0},
          Case{"device reset", SDL_RENDER_DEVICE_RESET, 0}}) {
        SCOPED_TRACE(c.what);
        frame();
        ASSERT_EQ(last_presented_, Presented::Nothing);
        push(c.type, c.window_event);
        frame();
        EXPECT_EQ(last_presented_, Presented::Whole);
        EXPECT_EQ(settle_and_compare(), 0);
    }
}

// Under a bare X server the window keeps its size in full screen (there is
// no window manager to resize it), so what is checked is the redraw itself.
TEST_F(RedrawTest, SwitchingFullScreenRedrawsTheWholeFrame) {
    start_picture();
    if (HasFatalFailure()) return;
    frames(3);
    const auto full = [&] { return (SDL_GetWindowFlags(front_->window()) & SDL_WINDOW_FULLSCREEN) != 0; };
    for (const bool to_full : {true, false}) {
        SCOPED_TRACE(to_full);
        frame();
        ASSERT_EQ(last_presented_, Presented::Nothing);
        front_->toggle_fullscreen();
        frame();
        EXPECT_EQ(last_presented_, Presented::Whole);
        ASSERT_TRUE(frames_until([&] { return full() == to_full; }));
        frames(5);
    }
}

// The real game: a click on PLAY leads to the statistics screen, which the
// window shows completely, its welcome message included.
TEST_F(RedrawTest, ANewScreenIsShownCompletely) {
    open_window();
    if (HasFatalFailure()) return;
    start_game(RoomId::GameStart);
    frames(10);
    EXPECT_EQ(settle_and_compare(), 0);
    click(480, 402);
    ASSERT_TRUE(frames_until([&] { return game_->room_id() == RoomId::StatsRoom; }));
    frames(20);
    ASSERT_NE(game_->room().find("MessageBox"), nullptr);
    EXPECT_EQ(settle_and_compare(), 0);
}

}  // namespace
}  // namespace ardessa::test
