// What a listener hears of the screens whose canvas texts are short for the
// eye: the statistics in words, the odds as a table, the numbers drawn one
// by one against a fair draw, the pays of the card on the board, AUTO's
// offer where the focus is, and a draw left by Back; and what the page is
// sent when its tree changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/access.hpp"
#include "play/draw_counts.hpp"
#include "play/paytable.hpp"
#include "play/play_fixture.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/number_text.hpp"
#include "screens/numbers/controller_numbers.hpp"

namespace ardessa::test {
namespace {

AccessTree tree(Harness& h) { return h.room().access(&h.game().draw_list()); }

std::vector<std::string> names(const AccessTree& t) {
    std::vector<std::string> out;
    for (const AccessNode& n : t.nodes) out.push_back(n.name);
    return out;
}

bool has(const AccessTree& t, const std::string& name) {
    return std::any_of(t.nodes.begin(), t.nodes.end(), [&](const AccessNode& n) { return n.name == name; });
}

std::vector<Announcement> said(Harness& h) { return h.game().take_announcements(); }

void to_stats(Harness& h) {
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(1);
    h.touch("MessageBox");
    h.frames(2);
}

TEST(Spoken, TheStatisticsSayWhatEachFigureMeans) {
    struct Case {
        const char* what;
        void (*set)(GameState&);
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"no game yet",
         [](GameState&) {},
         {"Current credit $500", "Net win or loss, all games: $0", "Games won: no games yet",
          "Games with no hit: no games yet", "2-spot games, net: $0", "Ten-spot games: none played yet"}},
        {"ten-spot games, a loss",
         [](GameState& s) {
             s.wins = 1;
             s.losses = 3;
             s.overall = -0.15;
             s.ball10 = -0.15;
             s.ball10games = 4;
             s.ball10h4 = 1;
             s.ball10h5 = 1;
             s.ball10h0 = 1;
         },
         {"Net win or loss, all games: minus $0.15", "Games won: 25 percent", "Games with no hit: 0 percent",
          "10-spot games, net: minus $0.15", "Ten-spot games with no win, 0 to 3 hits: 50 percent",
          "Ten-spot games with 0 hits: 25 percent", "Ten-spot games with 4 hits, one short of a win: 25 percent",
          "Ten-spot games with 5 hits: 25 percent", "Ten-spot games with 10 hits: 0 percent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_NO_FATAL_FAILURE(to_stats(h));
        c.set(h.state());
        h.frames(1);
        const AccessTree t = tree(h);
        // The credit first, after the title.
        ASSERT_GE(t.nodes.size(), 2u);
        EXPECT_TRUE(t.nodes[1].name.starts_with("Current credit $")) << t.nodes[1].name;
        for (const std::string& name : c.heard)
            EXPECT_TRUE(has(t, name)) << name << " not in " << testing::PrintToString(names(t));
        // Nothing of the canvas's shorthand reaches the ear.
        for (const std::string& name : names(t))
            for (const char* odd : {":MARK", ":M10", "ALMOST", "%", "$-", "W/L"})
                EXPECT_EQ(name.find(odd), std::string::npos) << name;
    }
}

void to_odds(Harness& h) {
    h.frames(1);
    h.touch("Info");
    ASSERT_TRUE(h.run_until_room("HelpRoom"));
    h.frames(1);
    h.touch("OddsButton");
    ASSERT_TRUE(h.run_until_room("OddsRoom"));
    h.frames(1);
}

TEST(Spoken, TheOddsAreATableWithItsHeadings) {
    for (const int spots : {2, 5, 10}) {
        SCOPED_TRACE(spots);
        Harness h;
        ASSERT_NO_FATAL_FAILURE(to_odds(h));
        h.touch("OddsSpots" + std::to_string(spots));
        h.frames(2);
        const AccessTree t = tree(h);
        const std::string table = "ODDS FOR " + std::to_string(spots) + " SPOTS MARKED";
        std::vector<const AccessNode*> headers, cells;
        for (const AccessNode& n : t.nodes) {
            if (n.role == AccessRole::Header) headers.push_back(&n);
            if (n.role == AccessRole::Cell) cells.push_back(&n);
            if (n.role == AccessRole::Header || n.role == AccessRole::Cell) {
                EXPECT_EQ(n.group, table);
            }
        }
        ASSERT_EQ(headers.size(), 3u);
        EXPECT_EQ(headers[0]->name, "Hits");
        EXPECT_EQ(headers[1]->name, "Pays");
        EXPECT_EQ(headers[2]->name, "Chance");
        // A row for every count of hits, 0 to the spots, its cells on one line.
        ASSERT_EQ(cells.size(), 3u * static_cast<std::size_t>(spots + 1));
        for (int h2 = 0; h2 <= spots; ++h2) {
            const AccessNode* const* row = &cells[3 * static_cast<std::size_t>(h2)];
            EXPECT_EQ(row[0]->name, std::to_string(h2));
            EXPECT_TRUE(row[1]->name == "nothing" || row[1]->name.ends_with(" times the bet")) << row[1]->name;
            EXPECT_TRUE(row[2]->name.starts_with("1 in ") || row[2]->name == "never") << row[2]->name;
            EXPECT_EQ(row[0]->box.y1, row[1]->box.y1);
            EXPECT_EQ(row[0]->box.y1, row[2]->box.y1);
            EXPECT_GT(row[0]->box.y1, headers[0]->box.y1);
        }
        // The headings first, then the rows, together in one block.
        const auto first =
            std::find_if(t.nodes.begin(), t.nodes.end(), [&](const AccessNode& n) { return n.group == table; });
        ASSERT_NE(first, t.nodes.end());
        EXPECT_EQ(first->role, AccessRole::Header);
        EXPECT_TRUE(std::all_of(first, first + 3 + static_cast<std::ptrdiff_t>(cells.size()),
                                [&](const AccessNode& n) { return n.group == table; }));
    }
}

TEST(Spoken, ANumberDrawnSaysItsCountAgainstAFairDraw) {
    struct Case {
        std::uint64_t games, times;
        const char* heard;
    };
    // 400 games: 100 expected, a standard deviation of about 8.66.
    const std::vector<Case> cases = {
        {0, 0, "37: drawn 0 times"},
        {400, 100, "37: drawn 100 times, as expected"},
        {400, 117, "37: drawn 117 times, as expected"},
        {400, 118, "37: drawn 118 times, more than expected"},
        {400, 83, "37: drawn 83 times, as expected"},
        {400, 82, "37: drawn 82 times, fewer than expected"},
        {4, 1, "37: drawn 1 time, as expected"},
    };
    for (const Case& c : cases) {
        DrawCounts counts;
        counts.games = c.games;
        counts.times[37] = c.times;
        EXPECT_EQ(number_said(37, counts), c.heard);
    }
    // The screen names all 80, in the board's order, as one block.
    Harness h;
    h.frames(1);
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(1);
    h.touch("MessageBox");
    h.frames(1);
    h.touch("RecallButton");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
    h.frames(1);
    h.touch("NumbersButton");
    ASSERT_TRUE(h.run_until_room("NumbersRoom"));
    h.frames(1);
    std::vector<std::string> board;
    for (const AccessNode& n : tree(h).nodes)
        if (n.group == "THE 80 NUMBERS") board.push_back(n.name);
    ASSERT_EQ(board.size(), 80u);
    for (int k = 1; k <= 80; ++k)
        EXPECT_EQ(board[static_cast<std::size_t>(k - 1)], std::to_string(k) + ": drawn 0 times");
}

TEST(Spoken, ThePaysOfEveryCardSayWhoseTheyAre) {
    Harness h;
    h.enter_cards();
    h.frames(1);
    GameState& s = h.state();
    s.credit = 100;
    h.touch("BetOne");
    h.frames(1);
    const int dealt = static_cast<int>(s.cards.size());
    ASSERT_GE(dealt, 2);
    for (int card = 0; card < dealt; ++card) {
        SCOPED_TRACE(card);
        h.touch("CardTab" + std::to_string(card + 1));
        h.frames(1);
        // Five numbers (the twenty cards share the 80).
        for (int k = 1; k <= 5; ++k) {
            h.touch(tile((card * 5 + k - 1) % 80 + 1));
            h.frames(1);
        }
        const AccessTree t = tree(h);
        const std::string whose = "card " + std::to_string(card + 1) + " pays ";
        int rows = 0;
        for (const AccessNode& n : t.nodes)
            if (n.name.find(whose) != std::string::npos) {
                ++rows;
                EXPECT_NE(n.name.find(" hits: " + whose), std::string::npos) << n.name;
            }
        EXPECT_GE(rows, 2) << testing::PrintToString(names(t));
        EXPECT_TRUE(has(t, "5 hits: " + whose + std::to_string(pays(s.bet, 5, 5)))) << testing::PrintToString(names(t));
        EXPECT_TRUE(has(t, "CARD " + std::to_string(card + 1) + " PAYS, at a bet of 1"));
    }
    // The stake of them all, in words.
    EXPECT_TRUE(has(tree(h), "Bet 1 on each of " + std::to_string(dealt) + " cards: " + std::to_string(dealt) +
                                 " credits at " + denomination_text(s.denom) + " a credit"))
        << testing::PrintToString(names(tree(h)));
}

TEST(Spoken, AutosOfferIsReadAndFocusedWhereAutoIs) {
    Table t;
    t.ready(1, {1, 2});
    t.tap("StartRoll");
    ASSERT_TRUE(t.until_settled());
    t.h.frames(2);
    // The page's press of AUTO: a touch, and the focus on it.
    t.h.touch(std::string(kAutoPlayName));
    t.h.focus(std::string(kAutoPlayName));
    t.h.frames(2);
    EXPECT_EQ(t.h.room().focus().focused(), auto_choice_name(5));
    const AccessTree offered = tree(t.h);
    const auto at = [&](const std::string& id) {
        return std::find_if(offered.nodes.begin(), offered.nodes.end(),
                            [&](const AccessNode& n) { return n.id == id; }) -
               offered.nodes.begin();
    };
    const auto autoplay = at(std::string(kAutoPlayName));
    const auto board = at(tile(1));
    ASSERT_LT(autoplay, static_cast<std::ptrdiff_t>(offered.nodes.size()));
    // The four counts right after AUTO, the board before them.
    for (const int games : kAutoCounts) {
        const auto c = at(auto_choice_name(games));
        EXPECT_GT(c, autoplay) << games;
        EXPECT_LE(c, autoplay + 4) << games;
        EXPECT_GT(c, board) << games;
    }
    // Closed by AUTO again: the focus comes back to it.
    t.h.touch(std::string(kAutoPlayName));
    t.h.frames(2);
    EXPECT_EQ(t.h.room().find(auto_choice_name(5)), nullptr);
    EXPECT_EQ(t.h.room().focus().focused(), std::string(kAutoPlayName));
    // A count chosen: the offer closes and the focus is on AUTO, now STOP.
    t.h.touch(std::string(kAutoPlayName));
    t.h.frames(2);
    t.h.touch(auto_choice_name(10));
    t.h.focus(auto_choice_name(10));
    t.h.frames(2);
    EXPECT_TRUE(autoplay_running(t.h.room()));
    EXPECT_EQ(t.h.room().focus().focused(), std::string(kAutoPlayName));
    // With the focus elsewhere, opening the offer leaves it there.
    Table u;
    u.ready(1, {1, 2});
    u.tap("StartRoll");
    ASSERT_TRUE(u.until_settled());
    u.h.frames(2);
    u.h.focus("BetOne");
    u.h.frames(1);
    u.tap(std::string(kAutoPlayName));
    u.h.frames(1);
    EXPECT_EQ(u.h.room().focus().focused(), "BetOne");
}

TEST(Spoken, BackDuringAutoplaySaysWhatCameOfTheGameUnderWay) {
    Table t;
    t.ready(1, {1, 2, 3});
    t.s().speedpick = 1;  // slow: the draw is still under way when Back comes
    t.tap("StartRoll");
    ASSERT_TRUE(t.until_settled());
    t.h.frames(2);
    t.tap(std::string(kAutoPlayName));
    t.tap(auto_choice_name(5));
    ASSERT_TRUE(t.run_until([&] { return t.s().marked >= 3; }));
    said(t.h);
    const int ball = t.s().marked;
    t.h.back();
    t.h.frames(1);
    const auto a = said(t.h);
    std::vector<std::string> texts;
    for (const Announcement& x : a) texts.push_back(x.text);
    ASSERT_GE(texts.size(), 2u) << testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "Autoplay stopped, 4 games not played");
    EXPECT_TRUE(texts[1].starts_with("Game left at ball " + std::to_string(ball) +
                                     " of 20: nothing paid, the stake is spent. Credit "))
        << texts[1];
    // Back between two games of autoplay: its first game said its result, and
    // autoplay says it stopped.
    Table w;
    w.ready(1, {1, 2, 3});
    w.tap("StartRoll");
    ASSERT_TRUE(w.until_settled());
    w.h.frames(2);
    w.tap(std::string(kAutoPlayName));
    w.tap(auto_choice_name(5));
    ASSERT_TRUE(w.until_settled());
    w.h.frames(2);
    said(w.h);
    w.h.back();
    w.h.frames(1);
    const auto between = said(w.h);
    ASSERT_FALSE(between.empty());
    EXPECT_EQ(between.front().text, "Autoplay stopped, 4 games not played");
    // A touch instead: the game under way ends and says its result.
    Table u;
    u.ready(1, {1, 2, 3});
    u.tap("StartRoll");
    ASSERT_TRUE(u.until_settled());
    u.h.frames(2);
    u.tap(std::string(kAutoPlayName));
    u.tap(auto_choice_name(5));
    ASSERT_TRUE(u.run_until([&] { return u.s().marked >= 3; }));
    said(u.h);
    u.tap(tile(40));
    ASSERT_TRUE(u.until_settled());
    u.h.frames(3);
    std::vector<std::string> heard;
    for (const Announcement& x : said(u.h)) heard.push_back(x.text);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& x) {
        return x.find(" of 3 hit, ") != std::string::npos && x.find(". Credit ") != std::string::npos;
    })) << testing::PrintToString(heard);
    EXPECT_EQ(heard.back(), "Autoplay stopped, 4 games not played");
}

// The page is sent only the nodes that changed, while the screen keeps its
// shape; anything else is the whole tree again.
TEST(Spoken, ThePageIsSentOnlyWhatChanged) {
    AccessTree a;
    a.title = "Game";
    for (int k = 1; k <= 3; ++k) {
        AccessNode n;
        n.role = AccessRole::Toggle;
        n.id = tile(k);
        n.name = std::to_string(k);
        n.group = "NUMBERS";
        n.box = {double(k), 0, double(k) + 1, 1};
        a.nodes.push_back(n);
    }
    AccessTree b = a;
    b.nodes[1].on = true;
    b.nodes[1].name = "2, hit";
    EXPECT_EQ(
        access_change_json(&a, b),
        R"({"title":"Game","focus":"","ring":false,"changed":[[1,{"role":"toggle","name":"2, hit","id":"Normal2","on":true,"disabled":false,"stop":false,"group":"NUMBERS","box":[2,0,3,1]}]]})");
    EXPECT_EQ(access_change_json(&a, a), R"({"title":"Game","focus":"","ring":false,"changed":[]})");
    EXPECT_EQ(access_change_json(nullptr, b), access_json(b));
    AccessTree c = b;
    c.nodes.pop_back();
    EXPECT_EQ(access_change_json(&b, c), access_json(c));
    AccessTree d = b;
    d.title = "Statistics";
    EXPECT_EQ(access_change_json(&b, d), access_json(d));
    AccessTree e = b;
    e.nodes[2].id = "Other";
    EXPECT_EQ(access_change_json(&b, e), access_json(e));
}

}  // namespace
}  // namespace ardessa::test
