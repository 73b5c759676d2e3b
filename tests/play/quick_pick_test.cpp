// Quick Pick: when it may be used, one number a frame with its marker, the
// frame lost to a repeated choice, a restart, Erase mid-pick, and the board
// held while it places its numbers.
#include <gtest/gtest.h>

#include <set>

#include "play/board.hpp"
#include "play_fixture.hpp"

namespace ardessa::test {
namespace {

std::set<int> marked_numbers(const GameState& s) {
    std::set<int> out;
    for (int k = 1; k <= kNumbers; ++k)
        if (s.n[static_cast<std::size_t>(k)] == Marked || s.n[static_cast<std::size_t>(k)] == Hit) out.insert(k);
    return out;
}

TEST(QuickPick, RefusedSilentlyWithoutABetTwoMarksOrAnOpenBoard) {
    struct Case {
        const char* name;
        int bet, marks, ispicking, gameover;
        bool usable;
    } cases[] = {
        {"no bet", 0, 3, 0, 0, false}, {"no mark", 1, 0, 0, 0, false}, {"one mark", 1, 1, 0, 0, false},
        {"draw", 1, 3, 1, 0, false},   {"locked", 1, 3, 0, 1, false},  {"two marks", 1, 2, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.set_phase(c.bet, c.marks, c.ispicking, c.gameover);
        EXPECT_EQ(t.frame_of("QuickPick"), c.usable ? 0 : 1);
        t.tap("QuickPick");
        EXPECT_EQ(t.effects(), c.usable ? Sounds{"MenuSelect"} : Sounds{});
        EXPECT_EQ(t.pick().running(), c.usable);
    }
}

TEST(QuickPick, ClearsAtOnceThenPlacesOneNumberAFrame) {
    struct Case {
        std::vector<int> feed;
        std::vector<int> placed;  // frame after the touch of each number
        int ends;                 // frame after the touch of the ending tick
    } cases[] = {
        {{9, 10, 11, 12, 13}, {1, 2, 3, 4, 5}, 6},
        {{9, 10, 9, 11, 12, 12, 12, 13}, {1, 2, 4, 5, 8}, 9},  // each repeat costs a frame
        {{3, 4, 5, 1, 2}, {1, 2, 3, 4, 5}, 6},                 // the old numbers may come back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feed.size());
        Table t;
        t.bet(1);
        t.mark({1, 2, 3, 4, 5});
        t.pick().set_number_source(feed(c.feed));
        t.tap("QuickPick");
        const long long T = t.now();
        EXPECT_TRUE(marked_numbers(t.s()).empty());
        EXPECT_EQ(t.h.room().count("Wheel"), 0);  // the old markers go in the touch's frame
        EXPECT_EQ(t.s().numberspicked, 5);
        std::vector<int> order;
        std::set<int> want_numbers(c.feed.begin(), c.feed.end());
        for (int f = 1; f <= c.ends + 2; ++f) {
            t.h.frames(1);
            ASSERT_EQ(t.now(), T + f);
            EXPECT_EQ(t.s().numberspicked, 5);
            const int expected =
                static_cast<int>(std::count_if(c.placed.begin(), c.placed.end(), [&](int p) { return p <= f; }));
            EXPECT_EQ(static_cast<int>(marked_numbers(t.s()).size()), expected) << "frame " << f;
            EXPECT_EQ(t.h.room().count("Wheel"), expected) << "frame " << f;
            EXPECT_EQ(t.pick().running(), f < c.ends) << "frame " << f;
        }
        EXPECT_EQ(marked_numbers(t.s()), want_numbers);
        for (int k : want_numbers) EXPECT_EQ(t.markers_over(k), 1) << k;
        EXPECT_EQ(t.s().shuffleup, 0);
        EXPECT_EQ(t.s().same, 0);
    }
}

TEST(QuickPick, TenPlacesTenDistinctNumbersAndTakesElevenFrames) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        HarnessOptions o;
        o.seed = seed;
        Table t(o);
        t.bet(1);
        t.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        t.tap("QuickPick");
        int frames = 0;
        while (t.pick().running() && frames < 200) {
            t.h.frames(1);
            ++frames;
            EXPECT_LE(static_cast<int>(marked_numbers(t.s()).size()), std::min(frames, 10));
        }
        EXPECT_GE(frames, 11);
        EXPECT_EQ(marked_numbers(t.s()).size(), 10u);
        EXPECT_EQ(t.h.room().count("Wheel"), 10);
        EXPECT_EQ(count_marked(t.s()), t.s().numberspicked);
        std::set<int> listed;
        for (int i = 1; i <= 10; ++i) listed.insert(t.pick().shufflelist()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(listed, marked_numbers(t.s()));
    }
}

TEST(QuickPick, ASecondTouchStartsAfresh) {
    Table t;
    t.bet(1);
    t.mark({1, 2, 3});
    t.pick().set_number_source(feed({20, 21, 30, 31, 32}));
    t.tap("QuickPick");
    t.h.frames(2);
    EXPECT_EQ(marked_numbers(t.s()), (std::set<int>{20, 21}));
    t.tap("QuickPick");
    EXPECT_TRUE(marked_numbers(t.s()).empty());
    EXPECT_EQ(t.s().shuffleup, 0);
    t.h.frames(4);
    EXPECT_EQ(marked_numbers(t.s()), (std::set<int>{30, 31, 32}));
    EXPECT_FALSE(t.pick().running());
    EXPECT_EQ(t.h.room().count("Wheel"), 3);
}

TEST(QuickPick, EraseMidPickEndsItAtItsNextTickWithAnEmptyBoard) {
    Table t;
    t.bet(1);
    t.mark({1, 2, 3, 4, 5, 6});
    t.pick().set_number_source(feed({50, 51, 52, 53, 54, 55}));
    t.tap("QuickPick");
    t.h.frames(2);
    ASSERT_EQ(marked_numbers(t.s()), (std::set<int>{50, 51}));
    t.tap("Erase");
    EXPECT_FALSE(t.pick().running());
    EXPECT_EQ(t.s().numberspicked, 0);
    EXPECT_EQ(t.s().shuffleup, 0);
    t.h.frames(5);
    EXPECT_TRUE(marked_numbers(t.s()).empty());
    EXPECT_EQ(t.h.room().count("Wheel"), 0);
}

TEST(QuickPick, TilesAndStartWaitTillThePickHasPlacedItsNumbers) {
    Table t;
    t.bet(1);
    t.mark({1, 2, 3, 4});
    t.pick().set_number_source(feed({40, 41, 42, 43}));
    t.tap("QuickPick");
    t.effects();
    for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(t.frame_of("StartRoll"), 1);
        t.h.touch(tile(60));
        t.h.touch(tile(40));
        t.h.touch("StartRoll");
        t.h.frames(1);
        EXPECT_TRUE(t.effects().empty());
        EXPECT_EQ(t.s().ispicking, 0);
        EXPECT_EQ(t.s().n[60], Blank);
        EXPECT_EQ(t.s().numberspicked, 4);
    }
    // All four are placed; START still waits for the tick that ends the pick.
    EXPECT_TRUE(t.pick().running());
    t.tap("StartRoll");
    EXPECT_EQ(t.s().ispicking, 0);
    EXPECT_FALSE(t.pick().running());
    EXPECT_EQ(t.frame_of("StartRoll"), 0);
    EXPECT_EQ(count_marked(t.s()), t.s().numberspicked);
    t.draw_numbers(draw_of({41, 43}));
    t.s().speedpick = 3;
    t.play_game();
    EXPECT_EQ(t.s().hit, 2);  // picked numbers are ordinary marks for the draw
    EXPECT_EQ(t.s().paid, 2);
}

TEST(QuickPick, AfterAReBetItClearsTheLastDrawAndTheCrownButKeepsHitAndPaid) {
    Table t;
    t.ready(2, {1, 2});
    t.draw_numbers(draw_of({1, 2}));
    t.play_game();
    ASSERT_EQ(t.s().paid, 30);
    t.tap("QuickPick");
    EXPECT_EQ(t.s().n[1], Hit);  // locked before the re-bet
    t.tap("BetMax");
    t.tap("QuickPick");
    EXPECT_EQ(t.h.room().count("Crown"), 0);
    for (int k = 1; k <= kNumbers; ++k) EXPECT_EQ(t.s().n[static_cast<std::size_t>(k)], Blank) << k;
    EXPECT_EQ(t.s().hit, 2);
    EXPECT_EQ(t.s().paid, 30);
    t.h.frames(3);
    EXPECT_EQ(marked_numbers(t.s()).size(), 2u);
}

}  // namespace
}  // namespace ardessa::test
