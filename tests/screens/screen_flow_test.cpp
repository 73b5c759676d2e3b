// How the player moves between the four screens: the buttons, the Back key,
// what each way clears, and where the buttons stand.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/binary.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

// A player past the starting grant, so no welcome message covers the statistics screen.
HarnessOptions returning_player(std::string platform = "linux") {
    HarnessOptions o;
    o.platform = std::move(platform);
    o.save_text = "[prefs]\nfirstlaunch=3\n[fakemoney]\ncredit=500\n";
    return o;
}


void set_last_game(GameState& s) {
    s.hit = 4;
    s.bet = 3;
    s.paid = 15;
    s.gameover = 1;
}

struct Transition {
    const char* from;
    const char* event;  // "back" or a button's name
    const char* to;
    bool clears;  // hit, bet, paid and gameover go to 0
    bool ended;
};

const Transition kTransitions[] = {
    {"GameStart", "back", "GameStart", false, true},
    {"StatsRoom", "back", "GameStart", true, false},
    {"HelpRoom", "back", "GameStart", true, false},
    {"ClassicRoom", "back", "GameStart", true, false},
    {"GameStart", "Play", "StatsRoom", false, false},
    {"StatsRoom", "Go", "ClassicRoom", false, false},
    {"GameStart", "Info", "HelpRoom", false, false},
    {"StatsRoom", "Return", "GameStart", false, false},
    {"HelpRoom", "Return", "GameStart", false, false},
    {"ClassicRoom", "HomeButton", "GameStart", true, false},
};

TEST(ScreenFlow, EveryTransitionThroughTheHarness) {
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(std::string(t.from) + " " + t.event);
        Harness h(returning_player());
        ASSERT_EQ(h.room().name(), "GameStart");
        h.walk_to(t.from);
        ASSERT_EQ(h.room().name(), t.from);
        set_last_game(h.state());
        if (std::string(t.event) == "back")
            h.back();
        else
            h.touch(t.event);
        h.frames(1);
        EXPECT_EQ(h.room().name(), t.to);
        EXPECT_EQ(h.game().ended(), t.ended);
        EXPECT_EQ(h.end_requested(), t.ended);
        const GameState& s = h.state();
        // Entering the game screen leaves these alone, so Go keeps them too.
        const int want_hit = t.clears ? 0 : 4, want_bet = t.clears ? 0 : 3, want_over = t.clears ? 0 : 1;
        EXPECT_EQ(s.hit, want_hit);
        EXPECT_EQ(s.bet, want_bet);
        EXPECT_EQ(s.paid, t.clears ? 0 : 15);
        EXPECT_EQ(s.gameover, want_over);
    }
}

// The same rows through the real binary and a script.
BinaryRun run_binary(const std::string& script, const TempDir& dir, const std::string& extra = "") {
    write_file(dir.path() / "savedata.ini", "[prefs]\nfirstlaunch=3\n[fakemoney]\ncredit=500\n");
    std::vector<std::string> args{"--seed", "5"};
    for (const std::string& w : words(extra)) args.push_back(w);
    return run_game_binary(dir, script, args);
}

std::string script_for(const Transition& t) {
    std::string s;
    const std::string from = t.from;
    if (from == "HelpRoom") s += "touch Info\nuntil room == HelpRoom max 5\n";
    if (from == "StatsRoom" || from == "ClassicRoom") s += "touch Play\nuntil room == StatsRoom max 5\n";
    if (from == "ClassicRoom") s += "touch Go\nuntil room == ClassicRoom max 5\n";
    s += std::string(t.event) == "back" ? "back\n" : "touch " + std::string(t.event) + "\n";
    s += "frames 1\ndump\n";
    return s;
}

TEST(ScreenFlow, EveryTransitionThroughTheBinary) {
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(std::string(t.from) + " " + t.event);
        TempDir dir;
        const BinaryRun r = run_binary(script_for(t), dir);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("\"room\":\"" + std::string(t.to) + "\""), std::string::npos);
        EXPECT_NE(r.out.find(std::string("\"ended\":") + (t.ended ? "true" : "false")), std::string::npos);
        // From a fresh launch the per-game values are 0 on every way.
        for (const char* key : {"\"hit\":0", "\"bet\":0", "\"paid\":0", "\"gameover\":0"})
            EXPECT_NE(r.out.find(key), std::string::npos) << key;
    }
}

TEST(ScreenFlow, BackOnTheTitleScreenWhereTheAppMayNotCloseItself) {
    Harness h(returning_player("ios"));
    h.back();
    h.frames(3);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_FALSE(h.game().ended());
    EXPECT_FALSE(h.end_requested());
    // The screen goes on working.
    h.touch("Play");
    EXPECT_TRUE(h.run_until_room("StatsRoom"));

    TempDir dir;
    const BinaryRun r = run_binary("back\nframes 2\ndump\n", dir, "--platform ios");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"room\":\"GameStart\""), std::string::npos);
    EXPECT_NE(r.out.find("\"ended\":false"), std::string::npos);
}

TEST(ScreenFlow, ThePressThatTookThePlayerHomeNeverEndsTheApp) {
    for (const char* from : {"ClassicRoom", "StatsRoom", "HelpRoom"}) {
        SCOPED_TRACE(from);
        Harness h(returning_player());
        h.walk_to(from);
        h.back();
        h.frames(1);
        EXPECT_EQ(h.room().name(), "GameStart");
        h.frames(30);  // the title screen never sees that press
        EXPECT_EQ(h.room().name(), "GameStart");
        EXPECT_FALSE(h.game().ended());
        EXPECT_FALSE(h.end_requested());
        // A second press, a frame of its own, does end it.
        h.back();
        h.frames(1);
        EXPECT_TRUE(h.game().ended());
    }
    TempDir dir;
    const BinaryRun r = run_binary("touch Play\nuntil room == StatsRoom max 5\ntouch Go\nuntil room == ClassicRoom max 5\n"
                             "back\nframes 10\ndump\n",
                             dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"room\":\"GameStart\""), std::string::npos);
    EXPECT_NE(r.out.find("\"ended\":false"), std::string::npos);
}

TEST(ScreenFlow, OfTwoNavigationTouchesInOneFrameTheFirstWins) {
    struct Case {
        const char* room;
        const char* first;
        const char* second;
        const char* to;
    };
    const Case cases[] = {{"GameStart", "Play", "Info", "StatsRoom"},
                          {"GameStart", "Info", "Play", "HelpRoom"},
                          {"StatsRoom", "Go", "Return", "ClassicRoom"},
                          {"StatsRoom", "Return", "Go", "GameStart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        Harness h(returning_player());
        h.walk_to(c.room);
        h.take_sounds();
        h.touch(c.first);
        h.touch(c.second);
        h.frames(1);
        EXPECT_EQ(h.room().name(), c.to);
        // Only the first button acted: one touch sound.
        EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    }
    // HomeButton and a touch on the board in one frame: the board never sees it.
    Harness h(returning_player());
    h.walk_to("ClassicRoom");
    h.state().bet = 1;
    h.touch("HomeButton");
    h.touch("Normal1");
    h.frames(1);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_EQ(h.state().bet, 0);
}

TEST(ScreenFlow, ButtonsStandWhereTheyLead) {
    struct Case {
        const char* room;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"GameStart", {"Controller", "Play", "Info", "Music", "Sound", "Website"}, {"Go", "Return", "HomeButton"}},
        {"StatsRoom", {"ControllerStats", "Go", "Return"}, {"Play", "Info", "HomeButton"}},
        {"HelpRoom", {"ControllerHelp", "Return"}, {"Play", "Go", "Info", "HomeButton"}},
        {"ClassicRoom", {"ControllerGame", "HomeButton", "Music", "Sound"}, {"Return", "Info", "Play", "Go"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Harness h(returning_player());
        h.walk_to(c.room);
        for (const char* name : c.present) EXPECT_EQ(h.room().count(name), 1) << name;
        for (const char* name : c.absent) EXPECT_EQ(h.room().count(name), 0) << name;
    }
}

TEST(ScreenFlow, PlayAndGoAnimateAtTheirRates) {
    Harness h(returning_player());
    struct Case {
        const char* name;
        int frames_per_image;
    };
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        const Object* o = h.find(c.name);
        ASSERT_NE(o, nullptr);
        const int start = o->sprite.shown_frame();
        h.frames(c.frames_per_image - 1);
        EXPECT_EQ(o->sprite.shown_frame(), start);
        h.frames(1);
        EXPECT_EQ(o->sprite.shown_frame(), (start + 1) % o->sprite.frame_count());
    };
    check({"Play", 5});
    h.walk_to("StatsRoom");
    check({"Go", 20});
}

// Leaving in the middle of a draw abandons it.

TEST(ScreenFlow, LeavingMidDrawAbandonsIt) {
    for (const char* how : {"back", "HomeButton"}) {
        SCOPED_TRACE(how);
        Harness h(returning_player());
        h.walk_to("ClassicRoom");
        h.touch("BetOne");
        h.frames(1);
        h.touch("Normal1");
        h.frames(1);
        h.touch("Normal2");
        h.frames(1);
        ASSERT_EQ(h.state().numberspicked, 2);
        const GameState before = h.state();
        h.touch("StartRoll");
        h.frames(1);
        ASSERT_EQ(h.state().ispicking, 1);
        const double after_stake = h.state().credit;
        EXPECT_DOUBLE_EQ(after_stake, before.credit - before.denom2);
        h.frames(1 + 45 * 7);  // seven balls at the slowest speed
        ASSERT_EQ(h.state().marked, 7);
        if (std::string(how) == "back")
            h.back();
        else
            h.touch("HomeButton");
        h.frames(1);
        ASSERT_EQ(h.room().name(), "GameStart");
        h.frames(45 * 20);  // long past when the draw would have settled
        const GameState& s = h.state();
        EXPECT_DOUBLE_EQ(s.credit, after_stake);  // the stake stays taken
        EXPECT_DOUBLE_EQ(h.stored("fakemoney", "credit"), after_stake);
        for (auto [name, now, was] : std::vector<std::tuple<const char*, double, double>>{
                 {"wins", s.wins, before.wins},
                 {"losses", s.losses, before.losses},
                 {"overall", s.overall, before.overall},
                 {"zerohits", s.zerohits, before.zerohits},
                 {"ball2", s.ball2, before.ball2}}) {
            EXPECT_EQ(now, was) << name;
            EXPECT_FALSE(h.stored_has(std::string(name) == "ball2" ? "stats" : "fakemoney", name)) << name;
        }
        EXPECT_EQ(s.hit, 0);
        EXPECT_EQ(s.bet, 0);
        EXPECT_EQ(s.paid, 0);
        EXPECT_EQ(s.gameover, 0);
        // The next entry starts clean and a full draw follows.
        h.walk_to("ClassicRoom");
        const GameState& e = h.state();
        EXPECT_EQ(e.ispicking, 0);
        EXPECT_EQ(e.marked, 0);
        EXPECT_EQ(e.falldown, 0);
        for (int k = 1; k <= 80; ++k) EXPECT_EQ(e.n[static_cast<std::size_t>(k)], Blank) << k;
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(e.z[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_EQ(h.room().count("Crown"), 0);
        h.touch("BetOne");
        h.frames(1);
        h.touch("Normal5");
        h.frames(1);
        h.touch("Normal6");
        h.frames(1);
        h.touch("StartRoll");
        h.frames(2 + 45 * 21 + 20);
        EXPECT_EQ(h.state().ispicking, 0);
        EXPECT_EQ(h.state().falldown, 20);
        int balls = 0;
        for (int k = 1; k <= 80; ++k) balls += h.room().count("Bs" + std::to_string(k));
        EXPECT_EQ(balls, 20);
        EXPECT_EQ(h.room().count("Crown"), 1);
    }
}

TEST(ScreenFlow, ReturnKeepsTheFourValues) {
    for (const char* from : {"StatsRoom", "HelpRoom"}) {
        SCOPED_TRACE(from);
        Harness h(returning_player());
        h.walk_to(from);
        set_last_game(h.state());
        h.touch("Return");
        h.frames(1);
        ASSERT_EQ(h.room().name(), "GameStart");
        EXPECT_EQ(h.state().hit, 4);
        EXPECT_EQ(h.state().bet, 3);
        EXPECT_EQ(h.state().paid, 15);
        EXPECT_EQ(h.state().gameover, 1);
    }
}

}  // namespace
}  // namespace ardessa::test
