// The money at START: the top-up before the stake, exact to the cent, and
// the credit count.
#include "state/money.hpp"

#include <gtest/gtest.h>

#include <string>

#include "play/draw.hpp"

namespace ardessa {
namespace {

TEST(Stake, TopUpComesBeforeTheStake) {
    struct Case {
        double credit;
        int bet;
        double denom2;
        long long after_cents, credits;
    } cases[] = {
        {19.99, 10, 1, 50999, 510},  // below $20: $500 first
        {20.00, 10, 1, 1000, 10},    // exactly $20: none
        {10.00, 10, 1, 50000, 500},     {0, 1, 0.01, 49999, 49999},
        {20.01, 1, 0.02, 1999, 1000},  // 19.99 at 2 cents is 999.5: the half goes up
        {12.35, 1, 0.01, 51234, 51234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.credit) + " bet " + std::to_string(c.bet));
        GameState s;
        s.credit = c.credit;
        s.bet = c.bet;
        s.denom2 = c.denom2;
        s.session = 0.30;
        take_stake(s);
        EXPECT_EQ(to_cents(s.credit), c.after_cents);
        EXPECT_EQ(s.credit, from_cents(c.after_cents));
        EXPECT_EQ(s.credits, c.credits);
        EXPECT_EQ(to_cents(s.session), 30 + c.bet * to_cents(c.denom2));
    }
}

TEST(Stake, TwentyOneCentStakesFromTwentyDollarsTwentyOneLeaveExactlyTwenty) {
    GameState s;
    s.credit = 20.21;
    s.bet = 1;
    s.denom2 = 0.01;
    for (int i = 0; i < 21; ++i) take_stake(s);
    EXPECT_EQ(s.credit, 20.0);
    EXPECT_EQ(s.credits, 2000);
    take_stake(s);  // now $20.00: no top-up yet
    EXPECT_EQ(to_cents(s.credit), 1999);
    take_stake(s);  // below $20: the top-up
    EXPECT_EQ(to_cents(s.credit), 51998);
}

TEST(Credits, RoundToTheNearestCredit) {
    struct Case {
        double credit;
        double denom2;
        long long credits;
    } cases[] = {{5, 0.01, 500},  {500, 1, 500},    {12.34, 0.05, 247}, {12.50, 1, 13},
                 {0.03, 0.02, 2}, {1.30, 0.05, 26}, {12.49, 1, 12},     {50, 0.25, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.credit) + " at " + std::to_string(c.denom2));
        GameState s;
        s.credit = c.credit;
        s.denom2 = c.denom2;
        recompute_credits(s);
        EXPECT_EQ(s.credits, c.credits);
    }
}

}  // namespace
}  // namespace ardessa
