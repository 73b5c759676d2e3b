// The set of drawn numbers (the draw's repeat check) holds exactly the
// numbers of the drawn list on every path that writes or empties the list:
// the draw with its repeats, a further game of the visit, leaving mid-draw
// and entering again, several cards on one draw, and the replay of a
// recorded game. A set left behind would refuse numbers never drawn, or in
// the end every number, and the draw would never finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/cards.hpp"
#include "play/entry_reset.hpp"
#include "play/game_record.hpp"
#include "play/play_fixture.hpp"
#include "play/roll_forward.hpp"
#include "play/settlement.hpp"

namespace ardessa::test {
namespace {

// The numbers of the list, as a set, against the set the draw keeps.
::testing::AssertionResult in_step(const GameState& s) {
    DrawnSet listed;
    for (int i = 1; i <= kBalls; ++i) {
        const int p = s.z[static_cast<std::size_t>(i)];
        if (p < 0 || p > kNumbers) return ::testing::AssertionFailure() << "place " << i << " holds " << p;
        if (p != 0) listed.add(p);
    }
    for (int p = 1; p <= kNumbers; ++p)
        if (listed.has(p) != s.drawn.has(p))
            return ::testing::AssertionFailure()
                   << p << (listed.has(p) ? " is listed, not in the set" : " is in the set, not listed");
    return ::testing::AssertionSuccess();
}

// Frames until settlement, the set checked at every one.
void run_checked(Harness& h) {
    for (int i = 0; i < 3000 && h.state().ispicking == 1; ++i) {
        h.frames(1);
        ASSERT_TRUE(in_step(h.state())) << "frame " << i;
    }
    ASSERT_EQ(h.state().ispicking, 0);
}

TEST(DrawnSet, FollowsTheListThroughDrawsWithRepeatsAndTheFurtherGamesOfAVisit) {
    Table t;
    t.ready(1, {1, 2, 3});
    ASSERT_TRUE(in_step(t.s()));
    std::vector<int> draw = draw_of({1, 2});
    draw.insert(draw.begin() + 5, {draw[0], draw[3], draw[3]});  // three repeats
    t.draw_numbers(draw);
    t.tap("StartRoll");
    run_checked(t.h);
    EXPECT_TRUE(t.s().drawn.empty());

    // The next game starts from the last one's board and draws other numbers.
    t.draw_numbers(draw_of({3}));
    t.tap("StartRoll");
    ASSERT_TRUE(t.run_until([&] { return t.s().marked >= 10; }));
    EXPECT_TRUE(in_step(t.s()));
    EXPECT_TRUE(t.s().drawn.has(3));
    EXPECT_FALSE(t.s().drawn.has(1));
    run_checked(t.h);
    EXPECT_EQ(t.s().hit, 1);
}

TEST(DrawnSet, IsEmptiedWithTheListWhenADrawIsLeftAndTheScreenEnteredAgain) {
    Table t;
    t.ready(1, {1, 2});
    t.draw_numbers(draw_of({}));
    t.tap("StartRoll");
    ASSERT_TRUE(t.run_until([&] { return t.s().marked >= 7; }));
    EXPECT_FALSE(t.s().drawn.empty());
    t.h.touch("HomeButton");
    ASSERT_TRUE(t.h.run_until_room("GameStart", 3));
    t.h.enter_game();
    t.h.frames(1);
    EXPECT_TRUE(in_step(t.s()));
    EXPECT_TRUE(t.s().drawn.empty());
    // The numbers drawn before leaving come up again in the next draw.
    t.bet(1);
    t.mark({1, 2});
    t.draw_numbers(draw_of({}));
    t.tap("StartRoll");
    run_checked(t.h);
    EXPECT_EQ(t.s().paid, 0);
}

TEST(DrawnSet, FollowsTheListOnADrawOfSeveralCards) {
    Harness h;
    h.enter_cards();
    h.frames(1);
    GameState& s = h.state();
    s.speedpick = 3;
    s.credit = 100;
    // A bet, the first card 1 2 3, the second 2 4.
    for (const char* name : {"BetOne", "Normal1", "Normal2", "Normal3", "CardTab2", "Normal2", "Normal4"}) {
        h.touch(name);
        h.frames(1);
    }
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        h.room().find_as<StartRoll>("StartRoll")->set_number_source(feed(draw_of({1, 1, 2, 4})));
        h.touch("StartRoll");
        h.frames(1);
        ASSERT_EQ(s.ispicking, 1);
        run_checked(h);
        EXPECT_TRUE(s.drawn.empty());
        EXPECT_EQ(s.cards[1].hits, 2);
    }
}

TEST(DrawnSet, ARecordedGameReplaysOnAStateLeftMidDraw) {
    // A stop mid-draw leaves eleven numbers listed; the replay of the game
    // that drew them, from that state, must not find them drawn already.
    GameState s;
    s.denom = 1;
    s.credit = 100;
    reset_on_entry(s);
    for (const int k : {1, 2}) s.n[static_cast<std::size_t>(k)] = Marked;
    s.numberspicked = 2;
    s.bet = 1;
    const double before = s.credit;
    start_game(s);
    const std::vector<int> drawn = draw_of({1});
    GameState left;
    for (const int p : drawn) {
        if (s.marked == 11) left = s;
        s.marked += 1;
        ASSERT_NE(pick_ball(s, p), BallResult::Repeat);
    }
    settle_game(s);
    const GameRecord record = record_of_settled_game(s, before, 0, 1798070000);

    ASSERT_TRUE(in_step(left));
    ASSERT_FALSE(left.drawn.empty());
    const RollForward done = roll_forward(left, std::vector<GameRecord>{record});
    EXPECT_EQ(done.left_alone, "");
    EXPECT_EQ(done.games, 1);
    EXPECT_EQ(left.losses, 1);
    EXPECT_TRUE(in_step(left));
}

}  // namespace
}  // namespace ardessa::test
