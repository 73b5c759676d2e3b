// The odds screen: reached from help and back, one count of spots at a time,
// and every figure it prints is the exact odds' own, for every count of hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/exact_odds.hpp"
#include "play/paytable.hpp"
#include "screens/number_text.hpp"
#include "screens/odds/odds_places.hpp"
#include "support/harness.hpp"
#include "support/screen_text.hpp"

namespace ardessa::test {
namespace {

// ASSERT_TRUE returns from this helper alone, so a test whose way to the odds failed still runs on
// and reports further failures.
void open_odds(Harness& h) {
    h.walk_to("HelpRoom");
    h.touch("OddsButton");
    ASSERT_TRUE(h.run_until_room("OddsRoom"));
    h.frames(1);
}

// Finds the button by its name, such as OddsSpots7 for 7. Touching the count already on view
// changes nothing, so a loop may start with the count the screen opened on.
void show_spots(Harness& h, int spots) {
    h.touch("OddsSpots" + std::to_string(spots));
    h.frames(1);
}

// The table's rows, top to bottom: the texts in its panel, left to right.
std::vector<std::vector<std::string>> table_rows(const std::vector<DrawCommand>& t) {
    using namespace odds_places;
    // Pointers into t, which has to stay alive and unchanged until the names are copied into rows
    // below.
    std::vector<const DrawCommand*> cells;
    for (const auto& c : t)
        if (c.x > kTableX1 && c.x < kTableX2 && c.y > kTableY1 && c.y < kTableY2) cells.push_back(&c);
    // Orders by height, then from left to right, so the result doesn't depend on the order of
    // drawing. Heights are compared exactly: a cell drawn even a fraction of a pixel off its
    // neighbours would count as a row of its own.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const DrawCommand* a, const DrawCommand* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
    std::vector<std::vector<std::string>> rows;
    // The start value must differ from the first cell's height. That makes the first cell open a
    // row; without it rows.back() would be called on an empty vector.
    double y = -1;
    for (const DrawCommand* c : cells) {
        if (c->y != y) rows.emplace_back();
        y = c->y;
        rows.back().push_back(c->name);
    }
    return rows;
}

TEST(OddsScreen, ReachedFromHelpAndBackToHelpByButtonAndKey) {
    Harness h;
    h.walk_to("HelpRoom");
    h.take_sounds();
    h.touch("OddsButton");
    ASSERT_TRUE(h.run_until_room("OddsRoom"));
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    h.touch("OddsBack");
    ASSERT_TRUE(h.run_until_room("HelpRoom"));
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});

    // The Back key returns to help too, silently, and leaves the last game's values alone.
    h.touch("OddsButton");
    ASSERT_TRUE(h.run_until_room("OddsRoom"));
    // Set while the odds are on view, so that only the way back to help could change them before
    // they are checked.
    GameState& s = h.state();
    s.bet = 3;
    s.paid = 6;
    // Takes away the MenuSelect of the touch on OddsButton; left in, it would look like a sound
    // made by the Back key.
    h.take_sounds();
    h.back();
    ASSERT_TRUE(h.run_until_room("HelpRoom", 1));
    EXPECT_TRUE(h.take_sounds().empty());
    EXPECT_EQ(s.bet, 3);
    EXPECT_EQ(s.paid, 6);
    // And from help the Back key still goes home.
    h.back();
    EXPECT_TRUE(h.run_until_room("GameStart", 1));
}

TEST(OddsScreen, TheWayThereSitsInFreeSpaceOnTheHelpScreen) {
    Harness h;
    h.walk_to("HelpRoom");
    const Box odds = h.find("OddsButton")->bbox();
    const Box back = h.find("Return")->bbox();
    EXPECT_FALSE(odds.overlaps(back));
    EXPECT_GE(odds.x1, 0);
    EXPECT_LE(odds.x2, 960);
    EXPECT_LE(odds.y2, 640);
    // Below the last paragraph's last line.
    const auto t = texts(h.draw());
    // The last text drawn is taken to be the last paragraph, four lines high from its y. The fixed
    // count of texts stops the test if one is added or removed, as the sum below might then
    // measure the wrong one.
    ASSERT_EQ(t.size(), 4u);
    const double bottom = t.back().y + 4 * font_info(Font::Body).line_height;
    EXPECT_GE(odds.y1, bottom);
}

// The expected texts come from the same odds functions and formatters as the other tests use, so
// this checks that the right figure stands in the right place. Whether the figures themselves are
// right is left to the test with the written-out values.
TEST(OddsScreen, EveryCountOfSpotsShowsItsExactOdds) {
    Harness h;
    open_odds(h);
    for (int spots = kMinSpots; spots <= kMaxSpots; ++spots) {
        SCOPED_TRACE(std::to_string(spots) + " spots");
        show_spots(h, spots);
        const auto t = texts(h.draw());
        const SpotOdds o = spot_odds(spots);
        EXPECT_TRUE(shows(t, "ODDS FOR " + std::to_string(spots) + " SPOTS MARKED"));
        // The table: its heading, then one row per count of hits, 0 to all.
        const auto rows = table_rows(t);
        // The heading row is searched for, since other texts may lie in the panel above it. It has
        // to be found before the rows after it are reached by offset.
        const auto head = std::find(rows.begin(), rows.end(), std::vector<std::string>{"HITS", "PAYS", "CHANCE"});
        ASSERT_NE(head, rows.end());
        // One row for each count of hits from 0 on: 4 spots need five rows, and nothing may follow
        // them in the panel.
        ASSERT_EQ(rows.end() - head - 1, spots + 1);
        for (int hits = 0; hits <= spots; ++hits) {
            SCOPED_TRACE(std::to_string(hits) + " hits");
            const auto& row = *(head + 1 + hits);
            // Hits that pay nothing become 0 here and show a dash. With 4 spots, 1 hit reads "-"
            // and 2 hits read "2 x BET".
            const int m = multiplier(spots, hits).value_or(0);
            const std::vector<std::string> want = {std::to_string(hits), m ? std::to_string(m) + " x BET" : "-",
                                                   chance_text(hit_chance(spots, hits))};
            EXPECT_EQ(row, want);
        }
        // The figures of the spot count.
        EXPECT_TRUE(shows(t, chance_text(o.win)));
        EXPECT_TRUE(shows(t, chance_text(o.gain)));
        EXPECT_TRUE(shows(t, return_text(o.rtp)));
        for (const char* label : {"CHANCE OF A WIN", "CHANCE OF MORE THAN THE STAKE BACK", "RETURN TO PLAYER"})
            EXPECT_TRUE(shows(t, label)) << label;
    }
}

TEST(OddsScreen, TheFiguresAPlayerCanCheckByHand) {
    // Figures worked out from C(80, 20) equally likely draws, written down once.
    struct Case {
        // Seven spots is the one case here where win and gain differ: 3 hits pay 1 x BET, which is
        // a win but not more than the stake.
        int spots;
        std::string win, gain, rtp, top;  // top: the chance of hitting every spot
    } cases[] = {
        {2, "1 in 16.6", "1 in 16.6", "90.19 %", "1 in 16.6"},
        {3, "1 in 6.6", "1 in 6.6", "94.35 %", "1 in 72.1"},
        {4, "1 in 3.9", "1 in 3.9", "94.78 %", "1 in 326"},
        {6, "1 in 6.2", "1 in 6.2", "94.99 %", "1 in 7753"},
        {7, "1 in 4.2", "1 in 16.2", "94.92 %", "1 in 40979"},
        {10, "1 in 15.5", "1 in 15.5", "93.20 %", "1 in 8911711"},
    };
    Harness h;
    open_odds(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + " spots");
        show_spots(h, c.spots);
        const auto t = texts(h.draw());
        for (const std::string& s : {c.win, c.gain, c.rtp, c.top}) EXPECT_TRUE(shows(t, s)) << s;
    }
}

TEST(OddsScreen, SaysWhichHitsOnlyGiveTheStakeBack) {
    Harness h;
    open_odds(h);
    // The line breaks are part of the compared text, so wrapping a note differently fails the
    // test. Five spots stand for the other wording, as their lowest pay, for 3 hits, is already 3
    // x BET.
    struct Case {
        int spots;
        const char* note;
    } cases[] = {{7, "3 hits pay 1 x BET:\nyour stake back, no gain."},
                 {9, "4 hits pay 1 x BET:\nyour stake back, no gain."},
                 {5, "Every paying count of hits\nwins more than the stake."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spots);
        show_spots(h, c.spots);
        const auto t = texts(h.draw());
        EXPECT_TRUE(shows_part(t, c.note));
    }
}

TEST(OddsScreen, SaysPlainlyWhatACardsFiguresAreAmongFour) {
    Harness h;
    open_odds(h);
    const auto t = texts(h.draw());
    EXPECT_TRUE(shows(t, "FOUR CARDS ON ONE DRAW"));
    EXPECT_TRUE(shows_part(t, "Each card on its own is exactly a single card of its spots"));
}

TEST(OddsScreen, TheCountOnViewIsLitAndTakesNoTouch) {
    HarnessOptions o;
    Harness h(o);
    // Has to be set before the room is entered, since this tests the count the screen opens on.
    h.state().numberspicked = 7;  // opens on the count the player marked last
    open_odds(h);
    // Gathers all lit buttons instead of stopping at the first, so comparing with a list of one
    // also proves that the others are dark. Frame 1 is the lit one.
    auto lit = [&] {
        std::vector<int> on;
        for (int s = kMinSpots; s <= kMaxSpots; ++s)
            if (h.find("OddsSpots" + std::to_string(s))->sprite.shown_frame() == 1) on.push_back(s);
        return on;
    };
    EXPECT_EQ(lit(), std::vector<int>{7});
    h.take_sounds();
    // Seven is already on view, so its button must stay silent; the touch on 3 after it does make
    // the sound.
    show_spots(h, 7);
    EXPECT_TRUE(h.take_sounds().empty());
    show_spots(h, 3);
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    EXPECT_EQ(lit(), std::vector<int>{3});
    EXPECT_TRUE(shows(texts(h.draw()), "ODDS FOR 3 SPOTS MARKED"));

    // With no count marked, it opens on the first.
    Harness fresh;
    open_odds(fresh);
    EXPECT_TRUE(shows(texts(fresh.draw()), "ODDS FOR 2 SPOTS MARKED"));
}

TEST(OddsScreen, EveryTextFitsInsideTheCanvasAndAboveBack) {
    Harness h;
    open_odds(h);
    const double back_top = h.find("OddsBack")->bbox().y1;
    for (int spots = kMinSpots; spots <= kMaxSpots; ++spots) {
        show_spots(h, spots);
        for (const DrawCommand& c : texts(h.draw())) {
            SCOPED_TRACE(c.name);
            const Box b = text_box(c);
            // The canvas is 960 wide, so 20 and 940 leave a margin of 20 on both sides. The box of
            // the text is measured, since the drawing position alone says nothing about how far
            // the text reaches.
            EXPECT_GE(b.x1, 20);
            EXPECT_LE(b.x2, 940);
            EXPECT_LE(b.y2, back_top);
        }
    }
}

}  // namespace
}  // namespace ardessa::test
