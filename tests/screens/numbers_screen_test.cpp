// The view of the numbers drawn: reached from the recall and back, each of
// the 80 numbers on its tile with how often the recorded games drew it, in a
// colour of how far that lies from a fair draw, the chi-square test of the
// counts as the simulator computes it, and the plain truth beside them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/chi_square.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "play/paytable.hpp"
#include "screens/board_places.hpp"
#include "screens/number_text.hpp"
#include "screens/numbers/heat_colour.hpp"
#include "support/harness.hpp"
#include "support/screen_text.hpp"

namespace ardessa::test {
namespace {

constexpr const char* kTruth = "Past draws do not change the chances of the next one.";

// A game of two spots (79 and 80) at one credit and one cent that drew `drawn`.
std::string record_line(const std::array<int, kBalls>& drawn) {
    GameRecord r;
    r.time = Harness::kClock;
    r.bet = 1;
    r.marked = {79, 80};
    r.drawn = drawn;
    for (const int d : drawn) r.hits += d >= 79 ? 1 : 0;
    r.multiplier = multiplier(2, r.hits).value_or(0);
    r.paid = r.multiplier;
    r.money_before = 100;
    r.money_after = static_cast<double>(10000 - 1 + r.paid) / 100;
    return record_json(r);
}

// The draw of game `i` of a made-up history: twenty numbers that move round the board.
std::array<int, kBalls> draw_of_game(int i) {
    std::array<int, kBalls> d{};
    for (int b = 0; b < kBalls; ++b) d[static_cast<std::size_t>(b)] = (i * 7 + b * 3) % kNumbers + 1;
    return d;
}

void open_numbers(Harness& h) {
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.touch("RecallButton");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
    h.take_sounds();
    h.touch("NumbersButton");
    ASSERT_TRUE(h.run_until_room("NumbersRoom"));
    h.frames(1);
}

// The count each tile shows, read from its text at the tile.
std::array<std::string, kNumbers + 1> tile_counts(Harness& h) {
    std::array<std::string, kNumbers + 1> out;
    for (const DrawCommand& c : texts(h.draw()))
        for (int k = 1; k <= kNumbers; ++k) {
            const Point t = tile_position(k);
            if (c.align == Align::Right && c.x > t.x && c.x < t.x + 58 && c.y > t.y && c.y < t.y + 46)
                out[static_cast<std::size_t>(k)] = c.name;
        }
    return out;
}

// The colour of each tile's field.
std::array<Color, kNumbers + 1> tile_fields(Harness& h) {
    std::array<Color, kNumbers + 1> out{};
    for (const DrawCommand& c : h.draw())
        if (c.kind == DrawCommand::Kind::Rect)
            for (int k = 1; k <= kNumbers; ++k) {
                const Point t = tile_position(k);
                if (c.x == t.x && c.y == t.y) out[static_cast<std::size_t>(k)] = c.color;
            }
    return out;
}

TEST(NumbersScreen, ReachedFromTheRecallAndBackToItByButtonAndKey) {
    Harness h;
    open_numbers(h);
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    h.touch("NumbersBack");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    h.touch("NumbersButton");
    ASSERT_TRUE(h.run_until_room("NumbersRoom"));
    h.take_sounds();
    h.back();
    ASSERT_TRUE(h.run_until_room("RecallRoom", 1));
    EXPECT_TRUE(h.take_sounds().empty());
    h.back();
    EXPECT_TRUE(h.run_until_room("StatsRoom", 1));
}

TEST(NumbersScreen, EachTileCountsItsNumberInTheRecordedDrawsAndTheTestIsTheSimulators) {
    Harness h;
    std::array<std::uint64_t, kNumbers + 1> times{};
    constexpr int kGames = 37;
    for (int i = 0; i < kGames; ++i) {
        h.history().append(record_line(draw_of_game(i)));
        for (const int d : draw_of_game(i)) ++times[static_cast<std::size_t>(d)];
    }
    h.history().append("{\"not\":\"a game\"}");  // a damaged line: left out, as the recall does
    open_numbers(h);
    const auto shown = tile_counts(h);
    for (int k = 1; k <= kNumbers; ++k)
        EXPECT_EQ(shown[static_cast<std::size_t>(k)], "\u00D7" + std::to_string(times[static_cast<std::size_t>(k)]))
            << k;

    const ChiSquare want = uniformity_of_numbers(std::span(times).subspan(1), kGames);
    const auto t = texts(h.draw());
    EXPECT_TRUE(shows(t, "37"));
    EXPECT_TRUE(shows(t, "9.25 TIMES"));
    EXPECT_TRUE(shows(t, fmt::format("{:.2f}", want.statistic)));
    EXPECT_TRUE(shows(t, "79"));
    EXPECT_TRUE(shows(t, fmt::format("{:.3f}", want.p_value)));
    EXPECT_TRUE(shows_part(t, percent_text(want.p_value * 100) + " % of samples"));
    EXPECT_TRUE(shows(t, kTruth));
}

TEST(NumbersScreen, MoreThanExpectedLeansOrangeFewerLeansPurpleAndEveryCountReads) {
    Harness h;
    // Forty games that all draw 1 to 20: far more than a fair share for those, none for the rest.
    for (int i = 0; i < 40; ++i) {
        std::array<int, kBalls> d{};
        for (int b = 0; b < kBalls; ++b) d[static_cast<std::size_t>(b)] = b + 1;
        h.history().append(record_line(d));
    }
    open_numbers(h);
    const auto fields = tile_fields(h);
    for (int k = 1; k <= kNumbers; ++k) {
        SCOPED_TRACE(k);
        const Color c = fields[static_cast<std::size_t>(k)];
        if (k <= 20) {
            EXPECT_GT(c.r, c.b);  // orange
        } else {
            EXPECT_GT(c.b, c.r);  // purple
        }
    }
    EXPECT_TRUE(shows(texts(h.draw()), "BELOW 0.001"));
}

TEST(NumbersScreen, WithFewGamesItCountsThemAndSaysTheTestMustWait) {
    struct Case {
        int games;
        const char* heading;
    } cases[] = {{0, "No games recorded yet"}, {1, "In the games recorded"}, {19, "In the games recorded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games);
        Harness h;
        for (int i = 0; i < c.games; ++i) h.history().append(record_line(draw_of_game(i)));
        open_numbers(h);
        const auto t = texts(h.draw());
        EXPECT_TRUE(shows_part(t, c.heading));
        EXPECT_TRUE(shows(t, std::to_string(c.games)));
        EXPECT_TRUE(shows_part(t, "too few\nfor the test to judge"));
        EXPECT_FALSE(shows_part(t, "% of samples"));
        EXPECT_TRUE(shows(t, kTruth));
        int dashes = 0;
        for (const auto& d : t) dashes += d.name == "-" ? 1 : 0;
        EXPECT_EQ(dashes, 3);  // the statistic, its degrees of freedom and its p-value
    }
}

TEST(NumbersScreen, EveryTextFitsItsPlace) {
    Harness h;
    for (int i = 0; i < 200; ++i) h.history().append(record_line(draw_of_game(i)));
    open_numbers(h);
    const double back_top = h.find("NumbersBack")->bbox().y1;
    for (const DrawCommand& c : texts(h.draw())) {
        SCOPED_TRACE(c.name);
        const Box b = text_box(c);
        EXPECT_GE(b.x1, 10);
        EXPECT_LE(b.x2, 950);
        EXPECT_LE(b.y2, back_top);
        // The figures' column keeps to its panel, left of the board.
        if (c.x < 286) {
            EXPECT_LE(b.x2, 280);
        }
    }
}

}  // namespace
}  // namespace ardessa::test
