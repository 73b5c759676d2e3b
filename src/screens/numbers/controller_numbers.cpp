/*
 * Counts how often each number came up in the recorded games and sets the counts against a fair
 * draw as figures, a note and a heat map. The log is read once, on creation; drawing and
 * describing then work from counts_ and run the test on it anew at each call. One test result goes
 * to both the figures and the note, so the two agree. The drawing helpers also feed the access
 * sheet through a temporary DrawList, while the board is read out through number_said.
 */
#include "screens/numbers/controller_numbers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "assets/catalog.hpp"
#include "platform/real_text.hpp"
#include "platform/runtime/access.hpp"
#include "records/record_text.hpp"
#include "screens/board_places.hpp"
#include "screens/number_text.hpp"
#include "screens/numbers/heat_colour.hpp"
#include "screens/numbers/numbers_places.hpp"
#include "screens/palette.hpp"
#include "screens/rooms.hpp"

namespace ardessa {
namespace {

std::string times_text(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " TIME" : " TIMES"); }

std::string p_value_text(double p) { return p < 0.001 ? "BELOW 0.001" : fmt::format("{:.3f}", p); }

// The figures' column: label and value, row by row.
void draw_figures(DrawList& draw, const DrawCounts& c, const std::optional<ChiSquare>& test) {
    using namespace numbers_places;
    // The array is indexed by the number itself, so the search starts at 1: slot 0 belongs to no
    // number and could pass for the fewest.
    const auto fewest = std::min_element(c.times.begin() + 1, c.times.end());
    const auto most = std::max_element(c.times.begin() + 1, c.times.end());
    // kRows sets the size here and, through kNoteY, where the note begins (106 + 44 * 6 + 6 =
    // 376). A further row does not compile until kRows is raised; with a row removed but kRows
    // kept, the last entry would have a null label.
    const struct {
        const char* label;
        std::string value;
    } rows[kRows] = {
        {"GAMES COUNTED", std::to_string(c.games)},
        {"EACH NUMBER EXPECTED", real_text(expected_times(c.games)) + " TIMES"},
        {"FEWEST / MOST DRAWN", std::to_string(*fewest) + " / " + times_text(*most)},
        {"CHI-SQUARE", test ? fmt::format("{:.2f}", test->statistic) : "-"},
        {"DEGREES OF FREEDOM", test ? std::to_string(test->df) : "-"},
        {"P-VALUE", test ? p_value_text(test->p_value) : "-"},
    };
    double y = kFirstRowY;
    for (const auto& row : rows) {
        draw.text(row.label, kLabelX, y, Font::Body, Align::Left, palette::kHeading);
        draw.text(row.value, kValueX, y + 20, Font::Body, Align::Right, palette::kBody);
        y += kRowStep;
    }
}

// What the figures say, in plain words, under them.
std::string note(const DrawCounts& c, const std::optional<ChiSquare>& test) {
    // An empty test means too few games, and the note then says so. A p-value of 0.25 reads "25 %
    // of samples". The line breaks are set by hand for the narrow column.
    std::string out;
    if (test) {
        out = "A fair draw leaves counts\nat least this uneven in\n" + percent_text(test->p_value * 100) +
              " % of samples of\n" + std::to_string(c.games) + " games.";
    } else {
        out = "With under " + std::to_string(kFewestGamesTested) + " games,\neach number is expected\nunder " +
              real_text(expected_times(kFewestGamesTested)) + " times: too few\nfor the test to judge.";
    }
    // Whole-number division, exact because 20 balls go 4 times into 80 numbers; a remainder would
    // be dropped.
    return out + "\n\nEach number, every game:\nthe same 1 chance in " + std::to_string(kNumbers / kBalls) + ".";
}

void draw_board(DrawList& draw, const DrawCounts& c) {
    for (int k = 1; k <= kNumbers; ++k) {
        const Point t = tile_position(k);
        const std::uint64_t times = c.times[static_cast<std::size_t>(k)];
        const Color field = heat_colour(deviation(times, c.games));
        const Color ink = heat_ink(field);
        draw.rect(t.x, t.y, t.x + kTileWidth, t.y + kTileHeight, field);
        draw.text(std::to_string(k), t.x + 5, t.y + 2, Font::Body, Align::Left, ink);
        draw.text("\u00D7" + std::to_string(times), t.x + kTileWidth - 5, t.y + 22, Font::Body, Align::Right, ink);
    }
}

void draw_legend(DrawList& draw) {
    using namespace numbers_places;
    const auto steps = heat_steps();
    draw.text("FEWER THAN EXPECTED", kSwatchX - 10, kLegendY, Font::Body, Align::Right, palette::kLabel);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Seven swatches 30 apart start at 513 to 693, each 28 wide to leave a gap of 2; the label
        // after them starts at 513 + 210 + 8 = 731.
        const double x = kSwatchX + kSwatchWidth * static_cast<double>(i);
        draw.rect(x, kSwatchY1, x + kSwatchWidth - 2, kSwatchY2, steps[i]);
    }
    draw.text("MORE THAN EXPECTED", kSwatchX + kSwatchWidth * static_cast<double>(steps.size()) + 8, kLegendY,
              Font::Body, Align::Left, palette::kLabel);
}

void draw_heading(DrawList& draw, const DrawCounts& c, std::size_t kept) {
    draw.text("NUMBERS DRAWN", 480, 14, Font::Title, Align::Center, palette::kHeading);
    draw.text(c.games == 0
                  ? std::string("No games recorded yet")
                  : "In the games recorded (the last " + std::to_string(kept) + " are kept), against a fair draw",
              480, 56, Font::Body, Align::Center, palette::kLabel);
}

void draw_note(DrawList& draw, const DrawCounts& c, const std::optional<ChiSquare>& test) {
    using namespace numbers_places;
    draw.text(note(c, test), kLabelX, kNoteY, Font::Body, Align::Left, palette::kBody);
}

void draw_truth(DrawList& draw) {
    using namespace numbers_places;
    draw.text("Past draws do not change the chances of the next one.", 480, kTruthY, Font::Meter, Align::Center,
              palette::kMeter);
}

}  // namespace

// "37: drawn 12 times, as expected": the count, and beyond two standard
// deviations of a fair draw's (where 95 in 100 counts of a fair draw lie),
// more or fewer than expected.
std::string number_said(int number, const DrawCounts& c) {
    // The number indexes the counts directly, so it must be 1 to kNumbers.
    const std::uint64_t times = c.times[static_cast<std::size_t>(number)];
    std::string text = std::to_string(number) + ": drawn " + std::to_string(times) + (times == 1 ? " time" : " times");
    // Without games there is no expected count to compare with, so the verdict is left off.
    if (c.games == 0) return text;
    const double d = deviation(times, c.games);
    // Both comparisons are strict: a deviation of exactly 2 or -2 is still as expected.
    return text + (d > kAsExpectedReach    ? ", more than expected"
                   : d < -kAsExpectedReach ? ", fewer than expected"
                                           : ", as expected");
}

void ControllerNumbers::on_create() {
    // Only the counts are kept, not the records, and games recorded later are not in them until a
    // controller is created again.
    if (const LineLog* log = services().history) {
        const std::vector<GameRecord> games = read_records(*log);
        counts_ = count_draws(games);
    }
}

void ControllerNumbers::on_back() { game().go_to(RoomId::RecallRoom); }

void ControllerNumbers::on_draw(DrawList& draw) {
    const std::optional<ChiSquare> test = test_of_counts(counts_);
    draw_heading(draw, counts_, services().history ? services().history->limit() : 0);
    draw_figures(draw, counts_, test);
    draw_note(draw, counts_, test);
    draw_board(draw, counts_);
    draw_legend(draw);
    draw_truth(draw);
}

void ControllerNumbers::describe(AccessSheet& sheet) const {
    const std::optional<ChiSquare> test = test_of_counts(counts_);
    // Runs a drawing helper into a list of its own and adds its texts to the sheet under one block
    // name, so a reworded label is read out reworded too.
    const auto drawn = [&sheet](auto draw_part, std::string_view block) {
        DrawList part;
        draw_part(part);
        add_drawn_texts(sheet, part.commands(), 0, part.commands().size(), block);
    };
    const std::size_t kept = services().history ? services().history->limit() : 0;
    drawn([&](DrawList& d) { draw_heading(d, counts_, kept); }, "numbers heading");
    drawn(
        [&](DrawList& d) {
            draw_figures(d, counts_, test);
            draw_note(d, counts_, test);
        },
        "numbers figures");
    // Drawn, a tile is two loose texts, the number and its count; here they become one sentence
    // whose box is the whole tile.
    for (int k = 1; k <= kNumbers; ++k) {
        const Point t = tile_position(k);
        sheet.text(number_said(k, counts_), {t.x, t.y, t.x + kTileWidth, t.y + kTileHeight}, "THE 80 NUMBERS");
    }
    drawn([](DrawList& d) { draw_legend(d); }, "numbers legend");
    drawn([](DrawList& d) { draw_truth(d); }, "numbers truth");
}

}  // namespace ardessa
