// The game loop: changing rooms happens after the frame, the first request
// wins, the new room is fully created (controller first) before its first
// frame, and nothing of the old room runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.hpp"
#include "game/game_object.hpp"
#include "game/game_loop.hpp"
#include "platform/headless/headless.hpp"
#include "support/null_storage.hpp"

namespace ardessa {
namespace {

using test::NullStorage;

std::vector<std::string> g_log;

class Leaver final : public Control {
public:
    Leaver(std::string name, RoomId to) : Control(std::move(name)), to_(to) { set_sprite("Info"); }
    void on_create() override {
        g_log.push_back(name() + ".create");
        set_timer(1, 1);
    }
    void on_touch() override { game().go_to(to_); }
    void on_step() override { g_log.push_back(name() + ".step@" + std::to_string(game().frame())); }
    void on_timer(int) override {
        g_log.push_back(name() + ".timer@" + std::to_string(game().frame()));
        set_timer(1, 1);
    }

private:
    RoomId to_;
};

class Reader final : public GameObject {
public:
    Reader() : GameObject("Reader") {}
    void on_create() override { g_log.push_back("Reader.create sees bet " + std::to_string(state().bet)); }
};

class Resetter final : public GameObject {
public:
    Resetter() : GameObject("Resetter") {}
    void on_create() override {
        g_log.push_back("Resetter.create");
        state().bet = 7;
    }
};

// Three rooms of our own under the game's ids: A (the title's), B and C.
constexpr RoomId kA = RoomId::GameStart, kB = RoomId::StatsRoom, kC = RoomId::HelpRoom;

std::unique_ptr<Room> factory(Game& g, RoomId id) {
    const std::string name = id == kA ? "A" : id == kB ? "B" : "C";
    auto room = std::make_unique<Room>(g, name);
    if (id == kA) {
        room->create<Leaver>(0, 0, "ToB", kB);
        room->create<Leaver>(0, 0, "ToC", kC);  // same place: newer, so touched first
    } else {
        room->create<Resetter>(0, 0);
        room->create<Reader>(0, 0);
        room->create<Leaver>(100, 100, "Stay" + name, kA);
    }
    return room;
}

// A game on the recording backend, with the rooms above.
struct Rig {
    HeadlessAudio audio;
    NullStorage storage;
    HeadlessLinks links;
    HeadlessApp app;
    Services services{audio, storage, links, app, "linux"};
    Game game{services, factory, 1};
    Rig() { g_log.clear(); }
};

TEST(GameLoop, RoomChangeHappensAfterTheFrameAndTheNewRoomIsReadyBeforeItsFirstFrame) {
    Rig rig;
    Game& game = rig.game;
    game.start(kA);
    game.run_frame({});  // frame 1: timers of A fire
    g_log.clear();

    FrameInput two;
    two.touches = {{10, 10}, {10, 10}};  // two navigation touches in one frame
    game.run_frame(two);                 // frame 2
    EXPECT_EQ(game.room().name(), "C");  // the first one wins
    // Nothing of room A ran after the touch: no timer, no step; then C was
    // created with its resetter first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Resetter.create", "Reader.create sees bet 7", "StayC.create"}));
    // The frame that entered C already shows it.
    ASSERT_EQ(game.draw_list().commands().size(), 1u);
    EXPECT_EQ(game.draw_list().commands()[0].x, 100);
    g_log.clear();
    game.run_frame({});
    EXPECT_EQ(g_log, (std::vector<std::string>{"StayC.timer@3", "StayC.step@3"}));
}

TEST(GameLoop, EndingTheAppStopsTheFrameAndFurtherFrames) {
    Rig rig;
    Game& game = rig.game;
    game.start(kB);
    game.end_app();
    EXPECT_TRUE(rig.app.end_requested);
    const long long f = game.frame();
    game.run_frame({});
    EXPECT_EQ(game.frame(), f);
}

}  // namespace
}  // namespace ardessa

namespace ardessa {
namespace {

// A host that is no game.
class NoGame final : public RoomHost {
public:
    Services& services() override { return rig_.services; }
    long long frame() const override { return 0; }
    bool leaving() const override { return false; }
    const SpriteInfo* sprite_info(std::string_view) const override { return nullptr; }

private:
    struct Rig {
        HeadlessAudio audio;
        NullStorage storage;
        HeadlessLinks links;
        HeadlessApp app;
        Services services{audio, storage, links, app, "linux"};
    } rig_;
};

// The turn every front end takes: the input gathered goes to the first of
// the frames due (a touch does not act again on the frames caught up), a
// change of screen is reported once, and no frame runs once the game ends.
TEST(GameLoop, ATurnGivesTheInputToItsFirstFrameOnlyAndReportsANewScreen) {
    Rig rig;
    Game& game = rig.game;
    game.start(kA);
    GameLoop loop(game);
    FrameInput input;
    LoopTurn t = loop.turn(input, 0);
    EXPECT_EQ(t.frames, 0);
    EXPECT_FALSE(t.entered);

    input.touches = {{10, 10}};
    t = loop.turn(input, 3);  // the touch leaves for C; C's leaver, under it too, must not be touched
    EXPECT_EQ(t.frames, 3);
    EXPECT_TRUE(t.entered);
    EXPECT_EQ(loop.screen(), kC);
    EXPECT_EQ(game.room_id(), kC);
    EXPECT_TRUE(input.touches.empty());
    EXPECT_EQ(game.frame(), 3);
    EXPECT_FALSE(loop.turn(input, 2).entered);  // reported once

    game.end_app();
    input.touches = {{100, 100}};
    t = loop.turn(input, 4);
    EXPECT_EQ(t.frames, 0);
    EXPECT_EQ(game.room_id(), kC);
}

TEST(GameLoopDeathTest, AGameObjectInARoomNoGameRunsStopsAtOnce) {
    EXPECT_DEATH(
        {
            NoGame host;
            Room room(host, "R");
            room.create<Reader>(0, 0);
        },
        "joined a room that no game runs");
}

}  // namespace
}  // namespace ardessa
