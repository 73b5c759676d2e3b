// What a screen says of itself (the keyboard's focus and the page's mirror
// are made from it): every control is there, named, disabled exactly when a
// touch would be ignored; Tab, the arrows, Space and Enter; and what the
// game says as a game is played.
#include "platform/runtime/access.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/play_fixture.hpp"
#include "screens/game/auto_play.hpp"

namespace ardessa::test {
namespace {

AccessTree tree(Harness& h) { return h.room().access(&h.game().draw_list()); }

const AccessNode* node(const AccessTree& t, const std::string& id) {
    for (const AccessNode& n : t.nodes)
        if (n.id == id) return &n;
    return nullptr;
}

// Every control a touch at its centre would reach is in the tree, with a
// name, and nothing else is: a control that forgot to describe itself fails.
void expect_every_control_said(Harness& h) {
    SCOPED_TRACE(h.room().name());
    const AccessTree t = tree(h);
    EXPECT_FALSE(t.title.empty());
    std::size_t controls = 0;
    for (const Object* o : h.room().objects()) {
        if (o->suspended() || !o->takes_touches()) continue;
        const Box b = o->bbox();
        if (h.room().touch_target_at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2) != o) continue;
        ++controls;
        const AccessNode* n = node(t, o->name());
        ASSERT_NE(n, nullptr) << o->name() << " takes touches but is not in the tree";
        EXPECT_FALSE(n->name.empty()) << o->name();
    }
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count_if(t.nodes.begin(), t.nodes.end(), [](const AccessNode& n) { return n.is_control(); })),
              controls);
}

TEST(Access, EveryScreenSaysEveryControl) {
    Harness h;
    // A touch that enters a screen, and every control of it said.
    const auto enter_and_hear = [&h](const char* button, const char* room) {
        h.touch(button);
        ASSERT_TRUE(h.run_until_room(room)) << room;
        h.frames(1);
        expect_every_control_said(h);
    };
    h.frames(1);
    expect_every_control_said(h);  // the title screen
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(1);
    expect_every_control_said(h);  // with the welcome message over it
    const AccessTree welcome = tree(h);
    ASSERT_FALSE(welcome.nodes.empty());
    EXPECT_EQ(welcome.nodes.front().role, AccessRole::Dialog) << "the dialog is not read first";
    h.touch("MessageBox");
    h.frames(1);
    expect_every_control_said(h);
    // The statistics are read in words that say what they mean.
    const AccessTree stats = tree(h);
    EXPECT_TRUE(std::any_of(stats.nodes.begin(), stats.nodes.end(),
                            [](const AccessNode& n) { return n.name == "Current credit $500"; }));
    ASSERT_NO_FATAL_FAILURE(enter_and_hear("RecallButton", "RecallRoom"));
    ASSERT_NO_FATAL_FAILURE(enter_and_hear("NumbersButton", "NumbersRoom"));
    h.touch("NumbersBack");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
    h.back();
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    ASSERT_NO_FATAL_FAILURE(enter_and_hear("MultiCardButton", "MultiCardRoom"));
    h.touch("MultiCardBack");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    ASSERT_NO_FATAL_FAILURE(enter_and_hear("Go", "ClassicRoom"));
    h.touch("HomeButton");
    ASSERT_TRUE(h.run_until_room("GameStart"));
    ASSERT_NO_FATAL_FAILURE(enter_and_hear("Info", "HelpRoom"));
    ASSERT_NO_FATAL_FAILURE(enter_and_hear("OddsButton", "OddsRoom"));
    // The table is read as a table, named by its title.
    const AccessTree odds = tree(h);
    EXPECT_TRUE(std::any_of(odds.nodes.begin(), odds.nodes.end(), [](const AccessNode& n) {
        return n.role == AccessRole::Header && n.group.starts_with("ODDS FOR ");
    }));
}

// In each phase of a game, a control is disabled exactly when a touch on it
// would be ignored (no feedback sound, nothing changed).
TEST(Access, DisabledIsWhatATouchIgnores) {
    struct Case {
        const char* what;
        std::function<void(Table&)> phase;
    };
    const std::vector<Case> cases = {
        {"no bet yet", [](Table&) {}},
        {"a bet, no marks", [](Table& t) { t.bet(1); }},
        {"ready to start",
         [](Table& t) {
             t.ready(1, {1, 2, 3});
         }},
        {"a draw under way",
         [](Table& t) {
             t.ready(1, {1, 2, 3});
             t.tap("StartRoll");
             t.h.frames(3);
         }},
        {"settled",
         [](Table& t) {
             t.ready(1, {1, 2, 3});
             t.tap("StartRoll");
             t.h.run_until_room("ClassicRoom");
             for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
             t.h.frames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table probe;
        c.phase(probe);
        const AccessTree t = tree(probe.h);
        for (const AccessNode& n : t.nodes) {
            if (!n.is_control() || n.id == "HomeButton") continue;
            if (n.id.starts_with("Normal") && n.id != "Normal4" && n.id != "Normal1") continue;
            SCOPED_TRACE(n.id);
            Table table;
            c.phase(table);
            table.h.take_sounds();
            table.tap(n.id);
            const auto sounds = table.h.take_sounds();
            const bool fed_back = std::find(sounds.begin(), sounds.end(), "MenuSelect") != sounds.end();
            EXPECT_EQ(n.disabled, !fed_back);
        }
    }
}

std::vector<std::string> tab_walk(Table& t, Key key, int presses) {
    std::vector<std::string> out;
    for (int i = 0; i < presses; ++i) {
        t.h.key(key);
        t.h.frames(1);
        out.push_back(t.h.room().focus().focused());
    }
    return out;
}

TEST(Access, TabGoesInReadingOrderWithTheNumbersAsOneStop) {
    Table t;
    const std::vector<std::string> forward = {"HomeButton", "Music",     "Sound",     "Normal1",   "OpenButtonLong",
                                              "AutoPlay",   "BetOne",    "BetMax",    "StartRoll", "QuickPick",
                                              "Erase",      "SpeedPick", "HomeButton"};
    EXPECT_EQ(tab_walk(t, Key::Tab, static_cast<int>(forward.size())), forward);
    std::vector<std::string> back(forward.rbegin() + 1, forward.rend());
    back.push_back("SpeedPick");
    EXPECT_EQ(tab_walk(t, Key::BackTab, static_cast<int>(back.size())), back);
}

TEST(Access, ArrowsMoveAcrossTheNumbersAndTheBoardRemembersWhere) {
    Table t;
    struct Step {
        Key key;
        const char* focus;
    };
    const std::vector<Step> steps = {
        {Key::Down, "Normal1"},  // with nothing focused, an arrow starts on the board
        {Key::Left, "Normal1"},       {Key::Right, "Normal2"},    {Key::Down, "Normal12"}, {Key::Up, "Normal2"},
        {Key::Up, "Normal2"},         {Key::Right, "Normal3"},    {Key::Down, "Normal13"}, {Key::Down, "Normal23"},
        {Key::Down, "Normal33"},      {Key::Down, "Normal43"},  // across the prompt's band
        {Key::Tab, "OpenButtonLong"}, {Key::BackTab, "Normal43"},
    };
    for (const Step& s : steps) {
        t.h.key(s.key);
        t.h.frames(1);
        EXPECT_EQ(t.h.room().focus().focused(), s.focus) << key_name(s.key);
    }
    // Right at the end of a row goes on to the next row, as one reads.
    for (int i = 0; i < 8; ++i) t.h.key(Key::Right);
    t.h.frames(1);
    EXPECT_EQ(t.h.room().focus().focused(), "Normal51");
}

bool ring_drawn(Harness& h) {
    return std::any_of(h.draw().begin(), h.draw().end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Rect && c.color == Color{70, 200, 255, 255};
    });
}

TEST(Access, SpaceAndEnterPressTheFocusedControlOnlyWhileItsRingShows) {
    Table t;
    t.ready(1, {});
    t.mark({1, 2});
    EXPECT_FALSE(ring_drawn(t.h)) << "a ring before any key";
    // Down: the ring on 1; Right twice: on 3; Space marks it, Enter unmarks it.
    t.h.key(Key::Down);
    t.h.key(Key::Right);
    t.h.key(Key::Right);
    t.h.frames(1);
    EXPECT_TRUE(ring_drawn(t.h));
    t.h.key(Key::Space);
    t.h.frames(1);
    EXPECT_EQ(t.s().n[3], Marked);
    EXPECT_EQ(t.s().ispicking, 0) << "Space started the draw";
    t.h.key(Key::Enter);
    t.h.frames(1);
    EXPECT_EQ(t.s().n[3], Blank);
    // A touch hides the ring: Space is START again.
    t.tap_tile(5);
    EXPECT_FALSE(ring_drawn(t.h));
    t.h.key(Key::Space);
    t.h.frames(1);
    EXPECT_EQ(t.s().ispicking, 1);
}

TEST(Access, ThePagesFocusIsTheGamesAndAPressGoesWhereATouchWould) {
    Table t;
    t.h.focus("BetMax");
    t.h.frames(1);
    EXPECT_EQ(t.h.room().focus().focused(), "BetMax");
    EXPECT_TRUE(ring_drawn(t.h));
    t.h.key(Key::Enter);
    t.h.frames(1);
    EXPECT_EQ(t.s().bet, 10);
    EXPECT_EQ(t.s().ispicking, 0);
    // Away from every control: the ring goes, Enter is START's again.
    t.h.focus("");
    t.h.frames(1);
    EXPECT_FALSE(ring_drawn(t.h));
    // A control that is not there takes no focus.
    t.h.focus("Auto5");
    t.h.frames(1);
    EXPECT_FALSE(t.h.room().focus().ring());
}

std::vector<Announcement> said(Harness& h) { return h.game().take_announcements(); }

TEST(Access, AGameIsSaidBallByBallThenItsResult) {
    Table t;
    t.ready(1, {5, 6, 7, 8, 9});
    t.start().set_number_source(feed(draw_of({5, 6, 7})));
    said(t.h);
    t.tap("StartRoll");
    for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
    const auto a = said(t.h);
    ASSERT_EQ(a.size(), 21u);
    EXPECT_EQ(a[0].text, "Ball 1 of 20: 5, hit 1 of 5");
    EXPECT_EQ(a[2].text, "Ball 3 of 20: 7, hit 3 of 5");
    EXPECT_EQ(a[3].text, "Ball 4 of 20: 80");
    EXPECT_EQ(a[20].text, "3 of 5 hit, you win 3 credits. Credit 10002");
    EXPECT_FALSE(a[20].assertive);
    EXPECT_EQ(t.h.game().take_vibrations(), std::vector<int>{60});
}

TEST(Access, TheJackpotIsSaidAtOnceAndAReturnOfTheStakeBuzzesNot) {
    struct Case {
        const char* what;
        std::vector<int> marks, hits;
        int sound;
        std::string result;
        bool assertive;
        std::vector<int> buzz;
    };
    const std::vector<Case> cases = {
        {"the stake back",
         {1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3},
         1,
         "3 of 7 hit, you win 1 credit. Credit 10000",
         false,
         {}},
        {"a loss", {1, 2}, {}, 1, "0 of 2 hit, no win. Credit 9999", false, {}},
        {"a win", {1, 2}, {1, 2}, 1, "2 of 2 hit, you win 15 credits. Credit 10014", false, {60}},
        {"a win, sound off", {1, 2}, {1, 2}, 2, "2 of 2 hit, you win 15 credits. Credit 10014", false, {}},
        {"the jackpot",
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6},
         1,
         "Jackpot! 6 of 6 hit, you win 1660 credits. Credit 11659",
         true,
         {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.ready(1, {});
        for (int k : c.marks) t.tap_tile(k);
        t.s().sound = c.sound;
        t.start().set_number_source(feed(draw_of(c.hits)));
        t.tap("StartRoll");
        for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
        const auto a = said(t.h);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a.back().text, c.result);
        EXPECT_EQ(a.back().assertive, c.assertive);
        EXPECT_EQ(t.h.game().take_vibrations(), c.buzz);
    }
}

TEST(Access, ATopUpAutoplayAndANewScreenAreSaid) {
    Table t;
    t.ready(1, {1, 2});
    t.s().credit = 10;
    said(t.h);
    t.tap("StartRoll");
    EXPECT_EQ(said(t.h).front().text, "$500 of play money added");
    for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
    t.h.frames(2);
    said(t.h);
    t.tap(std::string(kAutoPlayName));
    t.tap(auto_choice_name(5));
    EXPECT_EQ(said(t.h).front().text, "Autoplay: 5 games");
    t.tap(std::string(kAutoPlayName));  // STOP: the game under way ends, none follows
    for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
    t.h.frames(2);
    const auto a = said(t.h);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.back().text, "Autoplay stopped, 4 games not played");
    t.tap("HomeButton");
    t.h.frames(1);
    EXPECT_EQ(said(t.h), (std::vector<Announcement>{{"ARDESSA Video Keno", false}}));
}

// The front end builds the tree only when the room says it changed: through
// every screen and a game, autoplay and the keyboard, the tree never changes
// in a frame the room kept quiet about, and a screen at rest says nothing.
TEST(Access, TheRoomTellsOfEveryChangeOfItsTree) {
    Harness h;
    const Room* room = nullptr;
    AccessTree last;
    int frames = 0, told = 0, changes = 0;
    h.after_frame = [&] {
        const bool changed = h.room().access_changed(&h.game().draw_list());
        const AccessTree now = tree(h);
        ++frames;
        told += changed;
        if (&h.room() != room || now != last) {
            ++changes;
            EXPECT_TRUE(changed) << "an untold change on " << h.room().name() << " at frame " << h.game().frame();
        }
        room = &h.room();
        last = now;
    };
    const auto quiet_for = [&](int n) {
        const int before = told;
        h.frames(n);
        EXPECT_EQ(told, before) << h.room().name() << " at rest told of a change";
    };
    h.frames(2);
    quiet_for(60);
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(2);
    h.touch("MessageBox");
    h.frames(2);
    quiet_for(60);
    h.touch("Go");
    ASSERT_TRUE(h.run_until_room("ClassicRoom"));
    h.frames(2);
    quiet_for(120);  // the lights move, the tree does not
    h.state().speedpick = 3;
    h.touch("BetOne");
    h.frames(1);
    h.key(Key::Tab);
    h.frames(1);
    h.key(Key::Right);
    h.frames(1);
    for (const int k : {1, 2, 3, 4, 5}) {
        h.touch(tile(k));
        h.frames(1);
    }
    h.touch("StartRoll");
    for (int i = 0; i < 1200 && (i < 2 || h.state().ispicking == 1); ++i) h.frames(1);
    ASSERT_EQ(h.state().ispicking, 0);
    h.frames(120);
    quiet_for(120);
    h.touch(std::string(kAutoPlayName));
    h.frames(2);
    h.touch(auto_choice_name(5));
    h.frames(900);
    h.touch("HomeButton");
    ASSERT_TRUE(h.run_until_room("GameStart"));
    h.touch("Info");
    ASSERT_TRUE(h.run_until_room("HelpRoom"));
    h.touch("OddsButton");
    ASSERT_TRUE(h.run_until_room("OddsRoom"));
    h.frames(2);
    quiet_for(30);
    h.key(Key::Tab);
    h.key(Key::Right);
    h.key(Key::Space);
    h.frames(10);
    EXPECT_GT(changes, 20);
    // What the page is spared: the tree is built in few of the frames.
    EXPECT_LT(told * 4, frames) << told << " of " << frames;
}

// How much a draw says is the player's choice; autoplay says its results
// alone unless every ball was chosen.
TEST(Access, TheBallsSaidAreThePlayersChoice) {
    struct Case {
        Telling telling;
        bool autoplay;
        std::size_t balls;  // of 20, 3 of them hits
    };
    const Case cases[] = {
        {Telling::EveryBall, false, 20}, {Telling::HitsAndResults, false, 3}, {Telling::ResultsOnly, false, 0},
        {Telling::EveryBall, true, 20},  {Telling::HitsAndResults, true, 0},  {Telling::ResultsOnly, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(telling_name(c.telling)) + (c.autoplay ? ", autoplay" : ""));
        Table t;
        t.ready(1, {5, 6, 7, 8, 9});
        t.h.game().set_telling(c.telling);
        t.start().set_number_source(feed(draw_of({5, 6, 7})));
        said(t.h);
        if (c.autoplay) {
            // Autoplay is offered once a game has been played.
            t.tap("StartRoll");
            for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
            t.h.frames(2);
            t.start().set_number_source(feed(draw_of({5, 6, 7})));
            t.tap(std::string(kAutoPlayName));
            said(t.h);
            t.s().credit = 100;
            t.tap(auto_choice_name(5));
        } else {
            t.tap("StartRoll");
        }
        for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
        std::size_t balls = 0;
        std::string result;
        for (const Announcement& a : said(t.h)) {
            if (a.text.starts_with("Ball ")) ++balls;
            if (a.text.find(" hit, ") != std::string::npos) result = a.text;
        }
        EXPECT_EQ(balls, c.balls);
        EXPECT_EQ(result, "3 of 5 hit, you win 3 credits. Credit 10002");
    }
}

// Money below zero is heard as "minus", never "dollar dash".
TEST(Access, MoneyBelowZeroIsSpokenAsMinus) {
    EXPECT_EQ(spoken_text("WIN/LOSS:  $-0.15"), "WIN/LOSS: minus $0.15");
    EXPECT_EQ(spoken_text("$12.00"), "$12.00");
    Harness h;
    h.state().overall = -0.15;
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(2);
    std::string heard;
    for (const AccessNode& n : tree(h).nodes) heard += n.name + "|";
    EXPECT_NE(heard.find("minus $0.15"), std::string::npos) << heard;
    EXPECT_EQ(heard.find("$-"), std::string::npos) << heard;
}

// What the player changes is said as it changes, and nothing is said of
// what a screen had when it came.
TEST(Access, TheBetTheMarksTheSpeedAndTheCreditValueAreSaidAsTheyChange) {
    Harness h;
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.touch("MessageBox");
    h.frames(2);
    said(h);
    h.touch("De5");
    h.frames(1);
    EXPECT_EQ(said(h), (std::vector<Announcement>{{"5 cents a credit", false}}));
    h.touch("Go");
    ASSERT_TRUE(h.run_until_room("ClassicRoom"));
    h.frames(1);
    EXPECT_EQ(said(h), (std::vector<Announcement>{{"Keno game", false}}));
    const auto after = [&](const std::string& control) {
        h.touch(control);
        h.frames(1);
        std::vector<std::string> out;
        for (const Announcement& a : said(h)) out.push_back(a.text);
        return out;
    };
    EXPECT_EQ(after("BetOne"), std::vector<std::string>{"Bet 1"});
    EXPECT_EQ(after("BetOne"), std::vector<std::string>{"Bet 2"});
    EXPECT_EQ(after(tile(7)), std::vector<std::string>{"1 marked"});
    EXPECT_EQ(after(tile(9)), std::vector<std::string>{"2 marked"});
    EXPECT_EQ(after("SpeedPick"), std::vector<std::string>{"Speed: medium"});
    // A quick pick places the same count again: nothing new to say.
    h.touch("QuickPick");
    for (int i = 0; i < 120; ++i) {
        h.frames(1);
        EXPECT_EQ(said(h), std::vector<Announcement>{});
    }
    EXPECT_EQ(after("Erase"), std::vector<std::string>{"0 marked"});
}

// On the board, the digits typed reach a number: two within a second make
// one number, a digit after the second starts anew. Off the board a digit
// is the key it always was.
TEST(Access, DigitsTypedOnTheBoardReachTheirNumber) {
    struct Step {
        Key key;
        int frames_after;
    };
    struct Case {
        const char* what;
        std::vector<Step> typed;
        std::string focus;
    };
    const std::vector<Case> cases = {
        {"3 then 7", {{Key::Three, 1}, {Key::Seven, 1}}, "Normal37"},
        {"8 then 0", {{Key::Eight, 1}, {Key::Zero, 1}}, "Normal80"},
        {"5 alone", {{Key::Five, 1}}, "Normal5"},
        {"3, then 7 after the second", {{Key::Three, 61}, {Key::Seven, 1}}, "Normal7"},
        {"9 then 9: no 99", {{Key::Nine, 1}, {Key::Nine, 1}}, "Normal9"},
        {"3, 7, then 5", {{Key::Three, 1}, {Key::Seven, 1}, {Key::Five, 1}}, "Normal5"},
        {"0 alone", {{Key::Zero, 1}}, "Normal12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.h.focus(tile(12));
        t.h.frames(1);
        for (const Step& s : c.typed) {
            t.h.key(s.key);
            t.h.frames(s.frames_after);
        }
        EXPECT_EQ(t.h.room().focus().focused(), c.focus);
        EXPECT_TRUE(t.h.room().focus().ring());
        EXPECT_EQ(t.s().numberspicked, 0) << "a digit marked a number";
    }
    // Off the board, a digit is a key control (AUTO's counts) as before.
    Table t;
    t.h.focus("BetOne");
    t.h.frames(1);
    t.h.key(Key::Three);
    t.h.frames(1);
    EXPECT_EQ(t.h.room().focus().focused(), "BetOne");
}

// A choice among options reads as one: the chosen credit value, count of
// spots and card are checked, never disabled.
TEST(Access, TheChosenOptionIsCheckedNotDisabled) {
    Harness h;
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(2);
    const AccessTree t = tree(h);
    const AccessNode* chosen = node(t, "De" + std::to_string(static_cast<int>(h.state().denom)));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->role, AccessRole::Radio);
    EXPECT_TRUE(chosen->on);
    EXPECT_FALSE(chosen->disabled);
    int checked = 0, stops = 0;
    for (const AccessNode& n : t.nodes)
        if (n.group == "CREDIT VALUE") {
            checked += n.on;
            stops += n.tab_stop;
            EXPECT_FALSE(n.disabled) << n.id;
        }
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace ardessa::test
