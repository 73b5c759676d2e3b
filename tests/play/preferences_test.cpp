// The player's choices as rules over the state: the speed's cycle, the
// meter's unit, the credit value, and the starting grant, with the values an
// edited save file may hold and the moments the controls refuse a touch.
#include "play/preferences.hpp"

#include <gtest/gtest.h>

#include <string>

#include "play/grant.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

// SPEED goes 1, 2, 3 and round; CREDITS / CASH goes 1, 2 and round; a value
// an edited file holds out of range goes to 1. Neither changes during a draw.
TEST(Preferences, TheSpeedAndTheMeterGoRoundAndAreKeptWhileADrawRuns) {
    struct Case {
        const char* what;
        bool (*rule)(GameState&);
        int GameState::*field;
        int from, to;
    } cases[] = {
        {"speed", next_speed, &GameState::speedpick, 1, 2},    {"speed", next_speed, &GameState::speedpick, 2, 3},
        {"speed", next_speed, &GameState::speedpick, 3, 1},    {"speed", next_speed, &GameState::speedpick, 0, 1},
        {"speed", next_speed, &GameState::speedpick, 4, 1},    {"speed", next_speed, &GameState::speedpick, -2, 1},
        {"meter", switch_meter, &GameState::showcredits, 1, 2}, {"meter", switch_meter, &GameState::showcredits, 2, 1},
        {"meter", switch_meter, &GameState::showcredits, 0, 1}, {"meter", switch_meter, &GameState::showcredits, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(c.from));
        GameState s;
        s.*c.field = c.from;
        EXPECT_TRUE(c.rule(s));
        EXPECT_EQ(s.*c.field, c.to);
        s.ispicking = 1;
        EXPECT_FALSE(c.rule(s));
        EXPECT_EQ(s.*c.field, c.to);
    }
}

TEST(Preferences, ACreditValueIsChosenOnceAndOnlyOneOfTheSeven) {
    GameState s;
    s.denom = 1;
    EXPECT_FALSE(choose_denomination(s, 1));  // already chosen
    for (const int d : kDenominations) {
        if (d == 1) continue;
        EXPECT_TRUE(choose_denomination(s, d)) << d;
        EXPECT_TRUE(denomination_chosen(s, d));
        EXPECT_FALSE(denomination_chosen(s, 1));
    }
    for (const int d : {0, 3, 20, 1000, -5}) {
        EXPECT_FALSE(choose_denomination(s, d)) << d;
        EXPECT_EQ(s.denom, 100);
    }
}

TEST(StartingGrant, GivenOnceNeverWithheldMoneyTakenAwayAndNotOnAnUnreadableSave) {
    struct Case {
        const char* what;
        long long firstlaunch;
        double credit;
        bool readable;
        Grant grant;
        long long firstlaunch_after;
        double credit_after;
    } cases[] = {
        {"a new player", 0, 0, true, Grant::Given, 1, 500},
        {"money left from a damaged record", 0, 120.5, true, Grant::Given, 1, 500},
        {"more than the grant already", 0, 812.34, true, Grant::Given, 1, 812.34},
        {"had it", 1, 3.2, true, Grant::NotDue, 1, 3.2},
        {"a later launch", 7, 0, true, Grant::NotDue, 7, 0},
        {"the save could not be read", 0, 0, false, Grant::Withheld, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s;
        s.firstlaunch = c.firstlaunch;
        s.credit = c.credit;
        EXPECT_EQ(give_starting_grant(s, c.readable), c.grant);
        EXPECT_EQ(s.firstlaunch, c.firstlaunch_after);
        EXPECT_EQ(s.credit, c.credit_after);
    }
}

}  // namespace
}  // namespace ardessa
