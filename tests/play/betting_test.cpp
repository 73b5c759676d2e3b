// BET ONE, BET MAX and the re-bet window; the denomination buttons; the
// speed button.
#include <gtest/gtest.h>

#include "play_fixture.hpp"
#include "screens/game/game_controls.hpp"
#include "state/money.hpp"

namespace ardessa::test {
namespace {

// The bet buttons' look and what a BET ONE touch would do, without touching.
struct BetView {
    int bet, runthru, gameover;
    bool window;  // a BET ONE now is a re-bet
};

BetView view(Table& t) { return {t.s().bet, t.s().runthru, t.s().gameover, t.s().rebet_window}; }

void expect_view(Table& t, BetView want) {
    const BetView v = view(t);
    EXPECT_EQ(v.bet, want.bet);
    EXPECT_EQ(v.runthru, want.runthru);
    EXPECT_EQ(v.gameover, want.gameover);
    EXPECT_EQ(v.window, want.window);
}

TEST(Betting, TheBetThroughAGame) {
    Table t;
    t.s().speedpick = 3;
    t.draw_numbers(draw_of({}));
    struct Moment {
        const char* name;
        std::function<void()> reach;
        BetView want;
    } moments[] = {
        {"entered", [] {}, {0, 0, 0, false}},
        {"bet set", [&] { t.bet(6); }, {6, 0, 0, false}},
        {"draw running",
         [&] {
             t.mark({1, 2});
             t.tap("StartRoll");
         },
         {6, 0, 0, false}},
        {"draw ended", [&] { EXPECT_TRUE(t.until_locked()); }, {6, 0, 1, false}},
        {"settled", [&] { t.h.frames(1); }, {6, 0, 1, true}},
        {"re-bet", [&] { t.tap("BetOne"); }, {1, 1, 0, false}},
        {"second game settled", [&] { t.play_game(); }, {1, 0, 1, true}},
        {"START in the window", [&] { t.tap("StartRoll"); }, {1, 0, 0, false}},
        {"third game settled", [&] { EXPECT_TRUE(t.until_settled()); }, {1, 0, 1, true}},
    };
    for (auto& m : moments) {
        SCOPED_TRACE(m.name);
        m.reach();
        expect_view(t, m.want);
    }
}

TEST(Betting, BetOneCountsUpToTenThenBothButtonsRefuse) {
    Table t;
    for (int b = 1; b <= 10; ++b) {
        EXPECT_EQ(t.frame_of("BetOne"), 0);
        t.tap("BetOne");
        EXPECT_EQ(t.s().bet, b);
        EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
    }
    EXPECT_EQ(t.frame_of("BetOne"), 1);
    EXPECT_EQ(t.frame_of("BetMax"), 1);
    t.tap("BetOne");
    t.tap("BetMax");
    EXPECT_EQ(t.s().bet, 10);
    EXPECT_TRUE(t.effects().empty());
}

TEST(Betting, BetMaxFromSevenThenBetOneDoesNothing) {
    Table t;
    t.bet(7);
    t.tap("BetMax");
    EXPECT_EQ(t.s().bet, 10);
    t.effects();
    t.tap("BetOne");
    EXPECT_EQ(t.s().bet, 10);
    EXPECT_TRUE(t.effects().empty());
}

TEST(Betting, TheReBet) {
    struct Case {
        int last_bet;
        std::vector<std::string> touches;
        std::vector<int> bets;  // after each touch
    } cases[] = {
        {7, {"BetOne", "BetOne"}, {1, 2}},
        {7, {"BetMax", "BetOne"}, {10, 10}},
        {10, {"BetOne", "BetOne", "BetMax"}, {1, 2, 10}},
        {10, {"BetMax", "BetOne"}, {10, 10}},
        {1, {"BetMax", "BetMax"}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("last bet " + std::to_string(c.last_bet) + ", first " + c.touches[0]);
        Table t;
        t.ready(c.last_bet, {1, 2});
        t.draw_numbers(draw_of({}));
        t.play_game();
        // In the window both buttons are usable, even at a bet of 10.
        EXPECT_EQ(t.frame_of("BetOne"), 0);
        EXPECT_EQ(t.frame_of("BetMax"), 0);
        t.effects();
        for (std::size_t i = 0; i < c.touches.size(); ++i) {
            t.tap(c.touches[i]);
            EXPECT_EQ(t.s().bet, c.bets[i]) << "touch " << i;
            if (i == 0) {
                EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
                EXPECT_EQ(t.s().gameover, 0);
                EXPECT_EQ(t.s().runthru, 1);
                t.tap_tile(30);
                EXPECT_EQ(t.s().n[30], Marked);  // the board is open again
            }
        }
    }
}

TEST(Betting, ButtonsRefuseDuringADrawAndServeDuringAQuickPick) {
    Table t;
    t.bet(3);
    t.mark({1, 2, 3, 4});
    t.tap("QuickPick");
    ASSERT_TRUE(t.pick().running());
    t.tap("BetOne");
    EXPECT_EQ(t.s().bet, 4);
    EXPECT_EQ(t.frame_of("BetMax"), 0);
    t.tap("BetMax");
    EXPECT_EQ(t.s().bet, 10);
    t.h.frames(10);
    t.tap("Erase");
    t.s().bet = 2;  // below the maximum, so only the draw can disable the buttons
    t.mark({5, 6});
    t.tap("StartRoll");
    t.effects();
    EXPECT_EQ(t.frame_of("BetOne"), 1);
    EXPECT_EQ(t.frame_of("BetMax"), 1);
    t.tap("BetOne");
    t.tap("BetMax");
    EXPECT_EQ(t.s().bet, 2);
    EXPECT_TRUE(t.effects().empty());
}

TEST(Denominations, TheSelectedButtonIsLitATouchSavesAndTakesEffectAtTheNextEntry) {
    Table t;
    populate_denomination_buttons(t.h.room());
    t.h.frames(1);
    const int values[] = {1, 2, 5, 10, 25, 50, 100};
    for (int v : values) {
        SCOPED_TRACE(v);
        const std::string name = "De" + std::to_string(v);
        ASSERT_NE(t.h.find(name), nullptr);
        EXPECT_EQ(t.frame_of(name), v == 1 ? 1 : 0);
    }
    const std::string before = t.h.save_text();
    t.effects();
    t.tap("De1");  // already selected: silent, nothing saved
    EXPECT_TRUE(t.effects().empty());
    EXPECT_EQ(t.h.save_text(), before);

    // Not held back by a draw or a lock.
    t.s().ispicking = 1;
    t.s().gameover = 1;
    t.tap("De25");
    EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
    EXPECT_EQ(t.s().denom, 25);
    EXPECT_EQ(t.h.stored("prefs", "denom"), 25);
    for (int v : values) EXPECT_EQ(t.frame_of("De" + std::to_string(v)), v == 25 ? 1 : 0) << v;
    EXPECT_EQ(t.s().denom2, 0.01);  // the money goes on at the old value on this visit

    t.s().ispicking = 0;
    t.s().gameover = 0;
    t.s().credit = 50;
    t.h.touch("HomeButton");
    ASSERT_TRUE(t.h.run_until_room("GameStart", 3));
    t.h.enter_game();
    EXPECT_EQ(t.s().denom2, 0.25);
    EXPECT_EQ(t.s().credits, 200);
    t.h.frames(1);
    t.bet(2);
    t.mark({1, 2});
    t.tap("StartRoll");
    EXPECT_EQ(to_cents(t.s().credit), 4950);
}

TEST(Denominations, StandInARowOnTheStatisticsScreen) {
    Harness h;
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    double x = 170;
    for (int v : {1, 2, 5, 10, 25, 50, 100}) {
        SCOPED_TRACE(v);
        Object* b = h.find("De" + std::to_string(v));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, x);
        EXPECT_EQ(b->y, 506);
        x += 90;
    }
}

TEST(SpeedPick, CyclesAndSavesButNotDuringADraw) {
    Table t;
    EXPECT_EQ(t.frame_of("SpeedPick"), 0);
    for (int want : {2, 3, 1, 2}) {
        t.tap("SpeedPick");  // with no bet at all
        EXPECT_EQ(t.s().speedpick, want);
        EXPECT_EQ(t.h.stored("prefs", "speedpick"), want);
        EXPECT_EQ(t.frame_of("SpeedPick"), want - 1);
        EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
    }
    t.tap("SpeedPick");
    ASSERT_EQ(t.s().speedpick, 3);
    t.bet(1);
    t.mark({1, 2});
    t.tap("StartRoll");
    t.effects();
    t.tap("SpeedPick");
    EXPECT_EQ(t.s().speedpick, 3);
    EXPECT_TRUE(t.effects().empty());
    ASSERT_TRUE(t.until_settled());
    ASSERT_EQ(t.s().gameover, 1);
    t.effects();
    t.tap("SpeedPick");  // locked board, but the speed is free
    EXPECT_EQ(t.s().speedpick, 1);
    EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
}

}  // namespace
}  // namespace ardessa::test
