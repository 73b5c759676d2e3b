// A real window under Xvfb, driven one frame at a time from the test by the
// window's own loop iteration: the front end's events become the game's
// input, the game runs one frame, the frame is shown. xdotool plays the user
// between frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_turn.hpp"
#include "game/game.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/frame_log.hpp"
#include "platform/sdl/sdl_front_end.hpp"
#include "platform/sdl/window_loop.hpp"
#include "platform/sdl/window_memory.hpp"
#include "platform/storage/ini_storage.hpp"
#include "support/harness.hpp"

namespace ardessa::test {

class WindowFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // Opens the window at the screen's origin and finds it as a user's tools
    // would: by its title.
    void open_window(int width = 960, int height = 640);
    void open_window(const WindowRequest& request);
    // Starts the game's own screens on the window, its first frame shown.
    void start_game(RoomId first_room, Audio* audio = nullptr);
    // Starts a game of the test's own rooms, whose art the window need not make.
    void start_game(Game::RoomFactory factory, RoomId first_room, Audio* audio = nullptr);

    // One iteration of the window's loop with one frame due: events, the
    // game's frame, what changed presented, the pointer.
    void frame();
    // Frames until `done` holds (at most `max_ms` of real time, since the X
    // server delivers events when it will: a bound for a fault, generous
    // enough for a loaded machine). False if it never did.
    bool frames_until(const std::function<bool()>& done, int max_ms = 60000);
    void frames(int n);

    // xdotool against our window; fails the test if the command fails.
    void xdo(const std::string& args);
    void resize(int width, int height);
    // Holds the key (an xdotool key name) down, frames running, until the X
    // server has repeated it twice as a key held down does, then lets it go.
    // False if no repeat came.
    bool hold_until_repeated(const std::string& key, int scancode);
    void click(int x, int y, int button = 1);

    std::unique_ptr<SdlFrontEnd> front_;
    std::string window_id_;
    TempDir dir_;
    HeadlessAudio headless_audio_;
    HeadlessLinks links_;
    HeadlessApp app_;
    std::unique_ptr<IniStorage> storage_;
    std::unique_ptr<Services> services_;
    // The game's turn, its questions about the pointer counted.
    class CountingTurn final : public DrivenGame {
    public:
        CountingTurn(DrivenGame& inner, int& queries) : inner_(inner), queries_(queries) {}
        LoopTurn turn(FrameInput& input, int due) override { return inner_.turn(input, due); }
        const DrawList& picture() const override { return inner_.picture(); }
        bool ended() const override { return inner_.ended(); }
        bool takes_touch(double x, double y) const override {
            ++queries_;
            return inner_.takes_touch(x, y);
        }
        std::string_view screen_name() const override { return inner_.screen_name(); }
        bool on_title_screen() const override { return inner_.on_title_screen(); }
        std::vector<std::string> screen_sprites() const override { return inner_.screen_sprites(); }

    private:
        DrivenGame& inner_;
        int& queries_;
    };
    void gathered(const FrameInput& input);

    std::unique_ptr<Game> game_;
    std::unique_ptr<GameTurn> turn_;
    std::unique_ptr<CountingTurn> counted_;
    WindowMemory memory_;
    FrameLog log_;
    std::unique_ptr<WindowLoop> loop_;
    std::vector<Touch> seen_touches_;  // every touch the front end produced
    std::vector<Key> seen_keys_;       // every key it gave the game
    Presented last_presented_ = Presented::Nothing;
    int presented_[3] = {0, 0, 0};  // frames presented by kind: nothing, part, whole
    int seen_backs_ = 0;
    int seen_aways_ = 0;       // frames with was_away set
    int pointer_queries_ = 0;  // what-is-under-the-pointer questions asked
    bool quit_ = false;
};

}  // namespace ardessa::test
