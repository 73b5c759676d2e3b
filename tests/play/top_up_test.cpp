// The top-up at START, around the $20 it is due below: what START did to the
// money, what the record of the game says it did, and that the game is then
// in the recall. A record that claims a top-up the money never had does not
// add up, and the recall leaves it out as damaged.
#include "play/top_up.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/draw.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "play/play_fixture.hpp"
#include "screens/recall/controller_recall.hpp"

namespace ardessa::test {
namespace {

TEST(TopUp, DueBelowTwentyDollarsOrBelowTheStake) {
    struct Case {
        long long money, stake, top_up;
    } cases[] = {
        {2000, 1000, 0},  {1999, 1000, 50000}, {2001, 1, 0},        {0, 1, 50000},
        {-500, 1, 50000}, {4000, 4000, 0},     {3999, 4000, 50000}, {100000, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " cents, stake " + std::to_string(c.stake));
        EXPECT_EQ(top_up_cents(c.money, c.stake), c.top_up);
    }
    EXPECT_TRUE(is_top_up(0));
    EXPECT_TRUE(is_top_up(500));
    for (const double d : {20.0, 499.99, 1000.0, -500.0}) EXPECT_FALSE(is_top_up(d)) << d;
}

TEST(TopUp, StartLeavesTheCreditsOfTheMoneyAfterItsStake) {
    // The credits START leaves are those of the dollars it stored, inside
    // the exact range of cents, at its edge and beyond it, at every
    // denomination, with and without a top-up.
    const double credits[] = {19.99, 20.00, 500, 1234.56, -3.5, 11258999068426.23, 11258999068426.24, 2e13, 1e20};
    for (const int denom : kDenominations) {
        for (const double credit : credits) {
            for (const int bet : {1, 3}) {
                SCOPED_TRACE(std::to_string(credit) + " at " + std::to_string(denom) + " cents, bet " +
                             std::to_string(bet));
                GameState s;
                s.credit = credit;
                s.denom2 = *denom_to_dollars(denom);
                s.bet = bet;
                take_stake(s, 2);
                EXPECT_EQ(s.credits, credits_at(s.credit, s.denom2));
            }
        }
    }
}

// Every game a loss: 80 down to 61, again and again.
std::vector<int> misses(int games) {
    std::vector<int> out;
    for (int g = 0; g < games; ++g)
        for (const int p : draw_of({})) out.push_back(p);
    return out;
}

void open_recall(Harness& h) {
    h.touch("HomeButton");
    ASSERT_TRUE(h.run_until_room("GameStart"));
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.touch("RecallButton");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
}

TEST(TopUp, TheRecordSaysWhatStartDidAndTheGameIsInTheRecall) {
    struct Case {
        const char* what;
        const char* credit;
        int denom;
        int bets;             // touches on BET ONE
        int games_before;     // losing games played first
        double money_before;  // what the last game's START found
        double top_up;        // and added
    } cases[] = {
        {"exactly $20.00", "20", 100, 1, 0, 20.0, 0},
        {"a cent below", "19.99", 100, 1, 0, 19.99, 500},
        {"a cent above, at 2 cents", "20.01", 2, 3, 0, 20.01, 0},
        {"nothing left", "0", 1, 10, 0, 0, 500},
        {"$20.00 reached by 21 one-cent stakes", "20.21", 1, 1, 21, 20.0, 0},
        {"a cent below it after one more", "20.21", 1, 1, 22, 19.99, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarnessOptions o;
        o.save_text = std::string("[prefs]\nfirstlaunch=2\nspeedpick=3\ndenom=") + std::to_string(c.denom) +
                      "\n[fakemoney]\ncredit=" + c.credit + "\n";
        Table t(o);
        t.bet(c.bets);
        t.mark({1, 2});
        t.draw_numbers(misses(c.games_before + 1));
        for (int g = 0; g <= c.games_before; ++g) t.play_game();
        if (::testing::Test::HasFatalFailure()) return;

        const double stake = c.bets * c.denom / 100.0;
        EXPECT_EQ(to_cents(t.s().credit), to_cents(c.money_before) + to_cents(c.top_up) - to_cents(stake));
        ASSERT_FALSE(t.h.history().lines().empty());
        const auto r = parse_record(t.h.history().lines().back());
        ASSERT_TRUE(r.has_value()) << t.h.history().lines().back();
        EXPECT_EQ(r->money_before, c.money_before);
        EXPECT_EQ(r->top_up, c.top_up);
        EXPECT_EQ(r->money_after, t.s().credit);

        open_recall(t.h);
        if (::testing::Test::HasFatalFailure()) return;
        const auto& recall = t.h.room().find_as<ControllerRecall>("ControllerRecall")->games();
        ASSERT_EQ(recall.size(), static_cast<std::size_t>(c.games_before + 1));
        EXPECT_EQ(recall.front(), *r);
    }
}

}  // namespace
}  // namespace ardessa::test
