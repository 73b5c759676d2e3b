// The game screen's decorations and the credit/cash switch, on the real screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace ardessa::test {
namespace {

HarnessOptions player(int sound = 1) {
    HarnessOptions o;
    o.save_text = "[prefs]\nfirstlaunch=3\nsound=" + std::to_string(sound) + "\n[fakemoney]\ncredit=500\n";
    return o;
}

class GameScreen : public ::testing::Test {
protected:
    explicit GameScreen(int sound = 1) : h(player(sound)) { h.enter_game(); }

    void mark_and_start(std::initializer_list<int> numbers) {
        h.touch("BetOne");
        h.frames(1);
        for (int k : numbers) {
            h.touch("Normal" + std::to_string(k));
            h.frames(1);
        }
        h.touch("StartRoll");
        h.frames(1);
        ASSERT_EQ(h.state().ispicking, 1);
    }
    void finish_draw() {
        for (int i = 0; i < 3000 && h.state().ispicking == 1; ++i) h.frames(1);
        ASSERT_EQ(h.state().ispicking, 0);
    }
    const std::string& meter() {
        for (const DrawCommand& c : h.draw())
            if (c.kind == DrawCommand::Kind::Text && c.x == 939 && c.y == 532) return c.name;
        static const std::string none;
        return none;
    }

    Harness h;
};

TEST_F(GameScreen, DecorationsStandInPlace) {
    struct Case {
        const char* name;
        double x, y;
    };
    const Case cases[] = {{"FalseTop", 80, 540},     {"Machine", 192, 0},  {"OpenButtonLong", 8, 578},
                          {"BonusFlash", 750, 18},   {"BonusText", 8, 100}, {"Music", 76, 16},
                          {"Sound", 136, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(h.room().count(c.name), 1);
        EXPECT_EQ(h.find(c.name)->x, c.x);
        EXPECT_EQ(h.find(c.name)->y, c.y);
    }
}

TEST_F(GameScreen, OpenButtonLongFlipsTheMeterAndSavesAtOnce) {
    ASSERT_EQ(h.state().showcredits, 1);
    EXPECT_EQ(meter().rfind("CREDIT  ", 0), 0u);
    h.take_sounds();
    h.touch("OpenButtonLong");
    h.frames(1);
    EXPECT_EQ(h.state().showcredits, 2);
    EXPECT_EQ(h.stored("prefs", "showcredits"), 2);
    EXPECT_EQ(meter(), "CASH  $500");
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    h.touch("OpenButtonLong");
    h.frames(1);
    EXPECT_EQ(h.state().showcredits, 1);
    EXPECT_EQ(h.stored("prefs", "showcredits"), 1);
    EXPECT_EQ(h.find("OpenButtonLong")->sprite.shown_frame(), 0);  // never a disabled look
}

TEST_F(GameScreen, OpenButtonLongChoiceSurvivesARestart) {
    h.touch("OpenButtonLong");
    h.frames(1);
    h.restart();
    EXPECT_EQ(h.state().showcredits, 2);
    h.enter_game();
    EXPECT_EQ(meter().rfind("CASH  $", 0), 0u);
}

TEST_F(GameScreen, OpenButtonLongIsSilentAndInertDuringADraw) {
    mark_and_start({3, 4});
    h.take_sounds();
    const std::string before = meter();
    for (int i = 0; i < 3; ++i) {
        h.touch("OpenButtonLong");
        h.frames(1);
    }
    EXPECT_EQ(h.state().showcredits, 1);
    EXPECT_EQ(meter(), before);
    for (const auto& s : h.take_sounds()) EXPECT_NE(s, "MenuSelect");
    EXPECT_NE(h.stored("prefs", "showcredits"), 2);
    finish_draw();
    h.touch("OpenButtonLong");
    h.frames(1);
    EXPECT_EQ(h.state().showcredits, 2);  // usable again once settled
}

TEST_F(GameScreen, BonusFlashBetweenGamesBelowTheTopBet) {
    for (int ispicking : {0, 1})
        for (int bet = 0; bet <= 10; ++bet) {
            SCOPED_TRACE("bet " + std::to_string(bet) + " ispicking " + std::to_string(ispicking));
            h.state().bet = bet;
            h.state().ispicking = ispicking;
            h.frames(1);
            const Object& f = *h.find("BonusFlash");
            const bool shown = ispicking == 0 && bet < 10;
            EXPECT_EQ(f.sprite.visible, shown);
            if (shown) {
                EXPECT_DOUBLE_EQ(f.sprite.speed, 0.2);
            }
            bool drawn = false;
            for (const DrawCommand& c : h.draw()) drawn |= c.kind == DrawCommand::Kind::Sprite && c.name == "BonusFlash";
            EXPECT_EQ(drawn, shown);
        }
    h.state().ispicking = 0;
}

TEST_F(GameScreen, BonusTextAlwaysAnimates) {
    const Object& t = *h.find("BonusText");
    EXPECT_DOUBLE_EQ(t.sprite.speed, 0.6);
    const int start = t.sprite.shown_frame();
    h.frames(5);  // 3 sprite frames in 5 game frames
    EXPECT_EQ(t.sprite.shown_frame(), (start + 3) % t.sprite.frame_count());
    mark_and_start({1, 2});
    EXPECT_DOUBLE_EQ(t.sprite.speed, 0.6);
}

TEST_F(GameScreen, ARealDrawStacksTheTubeAndLeavesOneCrown) {
    mark_and_start({10, 20, 30});
    for (int i = 0; i < 3000 && h.state().marked < 20; ++i) h.frames(1);
    ASSERT_EQ(h.state().marked, 20);
    h.frames(30);  // the last ball lands before the board locks
    const GameState& s = h.state();
    EXPECT_EQ(s.falldown, 20);
    for (int i = 1; i <= 20; ++i) {
        const int k = s.z[static_cast<std::size_t>(i)];
        SCOPED_TRACE("ball " + std::to_string(i) + " number " + std::to_string(k));
        const Object* b = h.find("Bs" + std::to_string(k));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, i % 2 == 1 ? 200 : 240);
        EXPECT_EQ(b->y, 504 - 40 * ((i - 1) / 2));
        EXPECT_EQ(b->sprite.shown_frame(), s.n[static_cast<std::size_t>(k)] == Hit ? 1 : 0);
    }
    EXPECT_EQ(h.find("FalseTop")->y, 180);
    EXPECT_EQ(h.find("Machine")->sprite.speed, 0.2);
    finish_draw();
    EXPECT_EQ(h.room().count("Crown"), 1);
    EXPECT_EQ(h.find("Machine")->sprite.shown_frame(), 0);
    h.frames(10);
    EXPECT_EQ(h.find("Machine")->sprite.shown_frame(), 0);
    // The next START clears the tube one frame later and takes the crown away.
    h.touch("StartRoll");
    h.frames(1);
    EXPECT_EQ(h.room().count("Crown"), 0);
    h.frames(1);
    int balls = 0;
    for (int k = 1; k <= 80; ++k) balls += h.room().count("Bs" + std::to_string(k));
    EXPECT_EQ(balls, 0);
    EXPECT_EQ(h.state().falldown, 0);
    EXPECT_EQ(h.find("FalseTop")->y, 540);
}

}  // namespace
}  // namespace ardessa::test
