// The board: where tiles and markers stand, when tiles take touches, the
// marking rules, the markers' life and Erase.
#include "play/board.hpp"

#include <gtest/gtest.h>

#include "play_fixture.hpp"
#include "screens/game/normal.hpp"
#include "screens/game/wheel.hpp"

namespace ardessa::test {
namespace {

TEST(Board, TilesAndMarkersStandOnTheGrid) {
    struct Case {
        int k;
        double mx, my;
    } cases[] = {{1, 299, 102},  {10, 884, 102}, {11, 299, 152}, {40, 884, 252},
                 {41, 299, 337}, {55, 559, 387}, {71, 299, 487}, {80, 884, 487}};
    Table t;
    t.bet(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        Object* tile_obj = t.h.find(tile(c.k));
        ASSERT_NE(tile_obj, nullptr);
        EXPECT_EQ(tile_obj->x, c.mx - 9);
        EXPECT_EQ(tile_obj->y, c.my - 2);
        t.tap_tile(c.k);
        ASSERT_EQ(t.markers_over(c.k), 1);
        EXPECT_EQ(static_cast<Normal*>(tile_obj)->marker()->x, c.mx);
        EXPECT_EQ(static_cast<Normal*>(tile_obj)->marker()->y, c.my);
    }
    // A touch on a marker goes through to its tile.
    t.h.touch(884 + 20, 487 + 21);
    t.h.frames(1);
    EXPECT_EQ(t.s().n[80], Blank);
    EXPECT_EQ(t.markers_over(80), 0);
}

// Whether a tile touch is taken, and Erase's look, in each phase of a game.
void expect_board(Table& t, bool tiles_take, bool erase_enabled) {
    const int before = t.s().numberspicked;
    t.effects();
    t.tap_tile(50);  // never marked or drawn here
    const Sounds heard = t.effects();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "MenuSelect"), tiles_take ? 1 : 0);
    EXPECT_EQ(t.s().n[50], tiles_take ? Marked : Blank);
    EXPECT_EQ(t.s().numberspicked, before + (tiles_take ? 1 : 0));
    if (tiles_take) t.tap_tile(50);
    EXPECT_EQ(t.s().numberspicked, before);
    EXPECT_EQ(t.frame_of("Erase"), erase_enabled ? 0 : 1);
}

TEST(Board, WhenTheTilesTakeTouches) {
    Table t;
    t.s().speedpick = 3;
    t.s().credit = 100;
    t.draw_numbers(draw_of({1, 2}));
    struct Phase {
        const char* name;
        std::function<void()> reach;
        bool tiles_take, erase_enabled;
    } phases[] = {
        {"screen entered, no bet", [] {}, false, false},
        {"bet set, nothing marked", [&] { t.bet(2); }, true, false},
        {"bet set, marked",
         [&] {
             t.mark({1, 2, 3});
         },
         true, true},
        {"draw running", [&] { t.tap("StartRoll"); }, false, false},
        {"draw ended, awaiting settlement",
         [&] {
             EXPECT_TRUE(t.until_locked());
             EXPECT_EQ(t.s().ispicking, 1);
         },
         false, false},
        {"settled",
         [&] {
             EXPECT_EQ(t.s().ispicking, 0);
             EXPECT_EQ(t.s().gameover, 1);
         },
         false, false},  // the touch of the phase before ran the settling frame
        {"re-bet", [&] { t.tap("BetOne"); }, true, true},
    };
    for (auto& p : phases) {
        SCOPED_TRACE(p.name);
        p.reach();
        expect_board(t, p.tiles_take, p.erase_enabled);
    }
}

TEST(Board, TheAwaitingSettlementFrameRefusesTiles) {
    // The one frame between the lock and settlement: the touch is handled
    // before the settlement timer fires in that frame.
    Table t;
    t.s().speedpick = 3;
    t.bet(1);
    t.mark({1, 2});
    t.draw_numbers(draw_of({}));
    t.tap("StartRoll");
    ASSERT_TRUE(t.until_locked());
    ASSERT_EQ(t.s().ispicking, 1);
    t.effects();
    t.tap_tile(50);
    EXPECT_EQ(t.s().ispicking, 0);  // settled in that frame
    EXPECT_EQ(t.s().n[50], Blank);
    EXPECT_EQ(t.effects(), Sounds{"Lose"});
}

TEST(Board, TenMarkedAndAnEleventh) {
    Table t;
    t.bet(1);
    t.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    t.effects();
    t.tap_tile(11);
    EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});  // taken, though nothing changes
    EXPECT_EQ(t.s().n[11], Blank);
    EXPECT_EQ(t.s().numberspicked, 10);
    EXPECT_EQ(t.markers_over(11), 0);
    t.tap_tile(4);
    EXPECT_EQ(t.s().n[4], Blank);
    EXPECT_EQ(t.s().numberspicked, 9);
    EXPECT_EQ(t.markers_over(4), 0);
    t.tap_tile(11);
    EXPECT_EQ(t.s().n[11], Marked);
    EXPECT_EQ(t.s().numberspicked, 10);
    EXPECT_EQ(t.markers_over(11), 1);
    EXPECT_EQ(t.h.room().count("Wheel"), 10);
}

TEST(Board, TilesShowTheirStateAndMarkersTheirHit) {
    Table t;
    t.s().speedpick = 3;
    t.bet(1);
    t.mark({1, 2, 3});
    t.draw_numbers(draw_of({2}));
    t.tap("StartRoll");
    const auto* marker2 = static_cast<Normal*>(t.h.find(tile(2)))->marker();
    ASSERT_NE(marker2, nullptr);
    for (int i = 0; i < 2000 && t.s().n[2] != Hit; ++i) {
        EXPECT_EQ(marker2->sprite.shown_frame(), 0);
        t.h.frames(1);
    }
    EXPECT_EQ(marker2->sprite.shown_frame(), 1);  // lit in the frame it is drawn
    t.play_game();
    for (int k : {1, 2, 3, 80, 79, 50}) EXPECT_EQ(t.frame_of(tile(k)), t.s().n[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(t.frame_of(tile(2)), Hit);
    EXPECT_EQ(t.frame_of(tile(80)), Drawn);
    EXPECT_EQ(t.frame_of(tile(1)), Marked);
    EXPECT_EQ(t.frame_of(tile(50)), Blank);
    t.tap("StartRoll");
    EXPECT_EQ(static_cast<Normal*>(t.h.find(tile(2)))->marker(), marker2);  // the same marker
    EXPECT_EQ(marker2->sprite.shown_frame(), 0);
}

TEST(Board, NeverTwoMarkersForOneNumberWhateverHappensInOneFrame) {
    struct Case {
        int touches;
        int markers;
    } cases[] = {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touches);
        Table t;
        t.bet(1);
        for (int i = 0; i < c.touches; ++i) t.h.touch(tile(7));
        t.h.frames(1);
        EXPECT_EQ(t.markers_over(7), c.markers);
        EXPECT_EQ(t.s().n[7], c.markers ? Marked : Blank);
        int drawn = 0;
        for (const auto& d : t.h.draw())
            if (d.kind == DrawCommand::Kind::Sprite && d.name == "Wheel") ++drawn;
        EXPECT_EQ(drawn, c.markers);
        t.h.frames(1);
        EXPECT_EQ(t.markers_over(7), c.markers);
    }
}

// A settled game with 1, 2, 3 marked, 1 and 2 hit, 80 drawn, then a re-bet.
void settle_and_rebet(Table& t) {
    t.ready(3, {1, 2, 3});
    t.draw_numbers(draw_of({1, 2}));
    t.play_game();
    ASSERT_EQ(t.s().hit, 2);
    ASSERT_EQ(t.s().paid, 6);
    ASSERT_EQ(t.h.room().count("Crown"), 1);
    t.tap("BetOne");
    ASSERT_EQ(t.s().gameover, 0);
}

TEST(Board, EditingAfterAReBet) {
    Table t;
    settle_and_rebet(t);
    t.tap_tile(1);  // Hit: unmarked, its lit marker goes, hit stays
    EXPECT_EQ(t.s().n[1], Blank);
    EXPECT_EQ(t.s().numberspicked, 2);
    EXPECT_EQ(t.markers_over(1), 0);
    EXPECT_EQ(t.s().hit, 2);
    t.tap_tile(80);  // Drawn: marked, with an unlit marker
    EXPECT_EQ(t.s().n[80], Marked);
    EXPECT_EQ(t.s().numberspicked, 3);
    ASSERT_EQ(t.markers_over(80), 1);
    EXPECT_EQ(static_cast<Normal*>(t.h.find(tile(80)))->marker()->sprite.shown_frame(), 0);
}

TEST(Board, EraseAfterAReBetClearsTheLastDrawAndTheCrownButKeepsHitAndPaid) {
    Table t;
    settle_and_rebet(t);
    t.effects();
    t.tap("Erase");
    EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
    for (int k = 1; k <= 80; ++k) EXPECT_EQ(t.s().n[static_cast<std::size_t>(k)], Blank) << k;
    EXPECT_EQ(t.s().numberspicked, 0);
    EXPECT_EQ(t.h.room().count("Wheel"), 0);
    EXPECT_EQ(t.h.room().count("Crown"), 0);
    EXPECT_EQ(t.s().hit, 2);
    EXPECT_EQ(t.s().paid, 6);
    EXPECT_EQ(t.frame_of("Erase"), 1);
    t.tap("Erase");
    EXPECT_TRUE(t.effects().empty());
}

TEST(Board, UnmarkingEverythingByHandAfterAReBetDisablesEraseAndKeepsTheDrawnTiles) {
    Table t;
    settle_and_rebet(t);
    t.mark({1, 2, 3});
    EXPECT_EQ(t.s().numberspicked, 0);
    EXPECT_EQ(t.frame_of("Erase"), 1);
    EXPECT_EQ(t.frame_of(tile(80)), Drawn);
    EXPECT_EQ(t.h.room().count("Crown"), 1);
}

TEST(Board, EraseIsRefusedSilentlyWhileLocked) {
    struct Case {
        const char* name;
        int bet, ispicking, gameover, marks;
    } cases[] = {{"no bet", 0, 0, 0, 2}, {"nothing marked", 1, 0, 0, 0}, {"draw", 1, 1, 0, 2}, {"locked", 1, 0, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.set_phase(c.bet, c.marks, c.ispicking, c.gameover);
        EXPECT_EQ(t.frame_of("Erase"), 1);
        t.tap("Erase");
        EXPECT_TRUE(t.effects().empty());
        EXPECT_EQ(t.s().numberspicked, c.marks);
    }
}

}  // namespace
}  // namespace ardessa::test
