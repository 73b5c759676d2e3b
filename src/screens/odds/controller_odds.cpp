/*
 * Turns the exact odds of one count of spots into a table of hits, a summary and a note on playing
 * several cards. The count in spots_ is the one thing remembered: on_create seeds it, show()
 * changes it, and drawing and describing each work the odds out from it again, so no stored result
 * can go stale. The heading, summary and cards note are described from their own drawing helpers;
 * the table is built separately as cells, with wording meant to be heard.
 */
#include "screens/odds/controller_odds.hpp"

#include <string>

#include "platform/runtime/access.hpp"
#include "play/exact_odds.hpp"
#include "play/paytable.hpp"
#include "screens/number_text.hpp"
#include "screens/odds/odds_places.hpp"
#include "screens/palette.hpp"
#include "screens/rooms.hpp"

namespace ardessa {
namespace {

// A row that pays nothing, quieter than the rows that do.
constexpr Color kNoPay{178, 158, 150, 255};

// A multiplier of 5 gives "5 x BET" and 0 gives a dash. describe() words the same cases as "5
// times the bet" and "nothing".
std::string pays_text(int multiplier) { return multiplier ? std::to_string(multiplier) + " x BET" : "-"; }

void draw_table(DrawList& draw, const SpotOdds& o) {
    using namespace odds_places;
    draw.text("ODDS FOR " + std::to_string(o.spots) + " SPOTS MARKED", kTableCentre, kTableTitleY, Font::Body,
              Align::Center, palette::kHeading);
    draw.text("HITS", kHitsX, kTableHeadY, Font::Body, Align::Center, palette::kHeading);
    draw.text("PAYS", kPaysX, kTableHeadY, Font::Body, Align::Center, palette::kHeading);
    draw.text("CHANCE", kChanceX, kTableHeadY, Font::Body, Align::Center, palette::kHeading);
    // Only the first o.lines entries are read. The row for 10 hits stands at 208 + 24 * 10 = 448,
    // still above the table's lower edge at 482.
    for (int h = 0; h < o.lines; ++h) {
        const HitOdds& line = o.by_hits[static_cast<std::size_t>(h)];
        const double y = table_row_y(h);
        const bool pays = line.multiplier > 0;
        // Drawn before the row's texts so that it lies behind them. It runs from y - 1 to y + 21,
        // which leaves 2 between the bands of neighbouring rows.
        if (pays) draw.rect(kTableX1 + 8, y - 1, kTableX2 - 8, y + kRowStep - 3, palette::kOddsPayingRow);
        draw.text(std::to_string(line.hits), kHitsX, y, Font::Body, Align::Center, pays ? palette::kBody : kNoPay);
        draw.text(pays_text(line.multiplier), kPaysX, y, Font::Body, Align::Center, pays ? palette::kPaytable : kNoPay);
        draw.text(chance_text(line.chance), kChanceX, y, Font::Body, Align::Center, pays ? palette::kBody : kNoPay);
    }
}

// The hits that only give the stake back, if any: "3 hits pay 1 x BET: your stake back, no gain."
std::string stake_back_note(const SpotOdds& o) {
    for (int h = 0; h < o.lines; ++h) {
        const HitOdds& line = o.by_hits[static_cast<std::size_t>(h)];
        // The check for a paying row is needed because a multiplier of 0 also returns no more than
        // the stake. The first match ends the search, and its index is printed as the hits, so
        // by_hits must hold the row for h hits at index h.
        if (line.multiplier > 0 && returns_no_more_than_stake(line.multiplier, 1))
            return std::to_string(h) + " hits pay " + pays_text(line.multiplier) + ":\nyour stake back, no gain.";
    }
    return "Every paying count of hits\nwins more than the stake.";
}

void draw_summary(DrawList& draw, const SpotOdds& o) {
    using namespace odds_places;
    const struct {
        const char* label;
        std::string value;
    } figures[] = {
        {"CHANCE OF A WIN", chance_text(o.win)},
        {"CHANCE OF MORE THAN THE STAKE BACK", chance_text(o.gain)},
        {"RETURN TO PLAYER", return_text(o.rtp)},
    };
    // The figures start at 160, 236 and 312, each value 22 below its label. A fourth would start
    // at 388, exactly where the note stands, so adding one means moving kNoteY.
    double y = kFiguresY;
    for (const auto& f : figures) {
        draw.text(f.label, kSummaryCentre, y, Font::Body, Align::Center, palette::kHeading);
        draw.text(f.value, kSummaryCentre, y + kFigureValueDy, Font::Title, Align::Center, palette::kMeter);
        y += kFigureStep;
    }
    draw.text("Over many games it pays back " + return_text(o.rtp) + "\nof all that is bet on " +
                  std::to_string(o.spots) + " spots.\n" + stake_back_note(o),
              kSummaryCentre, kNoteY, Font::Body, Align::Center, palette::kBody);
}

void draw_heading(DrawList& draw) {
    draw.text("THE ODDS", 480, 14, Font::Title, Align::Center, palette::kHeading);
    draw.text("Every draw of 20 numbers out of 80 is as likely as any other", 480, 56, Font::Body, Align::Center,
              palette::kLabel);
}

void draw_cards_note(DrawList& draw) {
    using namespace odds_places;
    draw.text("FOUR CARDS ON ONE DRAW", 480, kCardsY, Font::Body, Align::Center, palette::kHeading);
    draw.text(
        "Each card on its own is exactly a single card of its spots, with the pays,\n"
        "the chances and the return shown here: sharing the draw changes no card's odds.",
        480, kCardsY + 24, Font::Body, Align::Center, palette::kBody);
}

}  // namespace

void ControllerOdds::on_create() {
    // The count the player marked last, when there is one.
    const int marked = state().numberspicked;
    // A count outside the range falls back to the smallest, so 0 or 1 marked opens on 2 spots
    // while 7 opens on 7.
    spots_ = marked >= kMinSpots && marked <= kMaxSpots ? marked : kMinSpots;
}

void ControllerOdds::on_back() { game().go_to(RoomId::HelpRoom); }

void ControllerOdds::show(int spots) {
    // A count out of range is ignored, not clamped: with 5 on view, show(11) leaves 5. With the
    // fallback in on_create this keeps spots_ within the range spot_odds is asked for.
    if (spots >= kMinSpots && spots <= kMaxSpots) spots_ = spots;
}

void ControllerOdds::on_draw(DrawList& draw) {
    const SpotOdds o = spot_odds(spots_);
    draw_heading(draw);
    draw_table(draw, o);
    draw_summary(draw, o);
    draw_cards_note(draw);
}

void ControllerOdds::describe(AccessSheet& sheet) const {
    using namespace odds_places;
    const SpotOdds o = spot_odds(spots_);
    // The texts beside the table, as they are drawn, in blocks of their own.
    const auto drawn = [&sheet](auto draw_part, std::string_view block) {
        // A temporary list: nothing drawn into it reaches the screen, it only supplies the texts
        // and their places.
        DrawList part;
        draw_part(part);
        add_drawn_texts(sheet, part.commands(), 0, part.commands().size(), block);
    };
    drawn([](DrawList& d) { draw_heading(d); }, "odds heading");
    drawn([&o](DrawList& d) { draw_summary(d, o); }, "odds summary");
    drawn([](DrawList& d) { draw_cards_note(d); }, "odds cards");

    // The table: its name is its title, read before its headings.
    const std::string table = "ODDS FOR " + std::to_string(o.spots) + " SPOTS MARKED";
    const auto cell = [&](AccessRole role, std::string text, double x, double y) {
        // The box is measured before the text is moved into the sheet; the other way round it
        // would measure a moved-from string. It fits the words given here, not the shorter ones
        // drawn at the same spot.
        const Box b = text_box(text, x, y, Align::Center);
        sheet.cell(role, std::move(text), b, table);
    };
    cell(AccessRole::Header, "Hits", kHitsX, kTableHeadY);
    cell(AccessRole::Header, "Pays", kPaysX, kTableHeadY);
    cell(AccessRole::Header, "Chance", kChanceX, kTableHeadY);
    // Cells are added row by row, in the order of the three headings, under the same table name.
    for (int h = 0; h < o.lines; ++h) {
        const HitOdds& line = o.by_hits[static_cast<std::size_t>(h)];
        const double y = table_row_y(h);
        cell(AccessRole::Cell, std::to_string(line.hits), kHitsX, y);
        cell(AccessRole::Cell,
             line.multiplier ? std::to_string(line.multiplier) + " times the bet" : std::string("nothing"), kPaysX, y);
        cell(AccessRole::Cell, chance_text(line.chance), kChanceX, y);
    }
}

}  // namespace ardessa
