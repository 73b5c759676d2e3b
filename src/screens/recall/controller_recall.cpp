#include "screens/recall/controller_recall.hpp"

#include <algorithm>
#include <string>

#include "play/paytable.hpp"
#include "records/record_text.hpp"
#include "screens/board_places.hpp"
#include "screens/card_looks.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"
#include "screens/rooms.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

constexpr double kLabelX = 24;
constexpr double kValueX = 272;  // values right-aligned in the column
constexpr double kFirstRow = 106;
constexpr double kRowStep = 44;
constexpr double kBallsY = 541;
constexpr double kBallsX = 42;
constexpr double kBallStep = 44;

constexpr double kCardRowStep = 22;

std::string dollars(double v) { return "$" + money_text(v); }

// The board as the game left it: marked (on any card), hit and drawn numbers
// in the tiles' own looks.
std::array<int, kNumbers + 1> board_of(const GameRecord& r) {
    std::array<int, kNumbers + 1> state{};
    for (int i = 0; i < r.balls; ++i) state[static_cast<std::size_t>(r.drawn[static_cast<std::size_t>(i)])] = Drawn;
    const auto mark = [&](int m) {
        int& t = state[static_cast<std::size_t>(m)];
        t = t == Drawn || t == Hit ? Hit : Marked;
    };
    for (const int m : r.marked) mark(m);
    for (const CardRecord& c : r.cards)
        for (const int m : c.marked) mark(m);
    return state;
}

// The board stands where the game screen has it, tile for tile.
void draw_tiles(DrawList& draw, const std::array<int, kNumbers + 1>& state) {
    for (int k = 1; k <= kNumbers; ++k) {
        const Point tile = tile_position(k);
        draw.sprite("Normal" + std::to_string(k), state[static_cast<std::size_t>(k)], tile.x, tile.y);
    }
}

// The balls in the order they were drawn, a hit in the hit look.
void draw_balls(DrawList& draw, const GameRecord& r, const std::array<int, kNumbers + 1>& state) {
    for (int i = 0; i < r.balls; ++i) {
        const int d = r.drawn[static_cast<std::size_t>(i)];
        draw.sprite("Bs" + std::to_string(d), state[static_cast<std::size_t>(d)] == Hit ? 1 : 0,
                    kBallsX + kBallStep * i, kBallsY);
    }
}

// Labelled figures, a label over each value, from `y` down.
template <class Rows>
void draw_rows(DrawList& draw, const Rows& rows, double y) {
    for (const auto& row : rows) {
        draw.text(row.label, kLabelX, y, Font::Body, Align::Left, palette::kHeading);
        draw.text(row.value, kValueX - 6, y + 20, Font::Body, Align::Right, palette::kBody);
        y += kRowStep;
    }
}

// What the line under the board says of a game cut off mid-draw.
std::string cut_off_text(const GameRecord& r) {
    return "CUT OFF AFTER " + std::to_string(r.balls) + (r.balls == 1 ? " BALL" : " BALLS");
}

std::string credits_text(long long n) { return whole_text(static_cast<double>(n)) + (n == 1 ? " CREDIT" : " CREDITS"); }

// "2026-12-23 23:53 UTC"
std::string when_text(std::int64_t time) {
    const std::string t = utc_text(time);
    return t.substr(0, 10) + " " + t.substr(11, 5) + " UTC";
}

}  // namespace

void ControllerRecall::on_create() {
    if (const LineLog* log = services().history) games_ = read_records(*log);
    std::reverse(games_.begin(), games_.end());
}

void ControllerRecall::on_back() { game().go_to(RoomId::StatsRoom); }

void ControllerRecall::show_older() {
    if (has_older()) ++shown_;
}

void ControllerRecall::show_newer() {
    if (has_newer()) --shown_;
}

void ControllerRecall::on_draw(DrawList& draw) {
    draw.text("GAME RECALL", 480, 14, Font::Title, Align::Center, palette::kHeading);
    if (games_.empty()) {
        draw.rect(150, 220, 810, 400, palette::kBandGold);
        draw.rect(152, 222, 808, 398, palette::kPanel);
        draw.text("NO GAMES RECORDED YET", 480, 250, Font::Title, Align::Center, palette::kLabel);
        draw.text(
            "Every game you play is kept here, the newest first:\nthe numbers you marked, the twenty drawn "
            "in their order,\nwhat you staked and what it paid.",
            480, 310, Font::Body, Align::Center, palette::kBody);
        return;
    }
    const GameRecord& r = games_[static_cast<std::size_t>(shown_)];
    draw.text(
        "GAME " + std::to_string(shown_ + 1) + " OF " + std::to_string(games_.size()) + "  -  " + when_text(r.time),
        480, 56, Font::Body, Align::Center, palette::kLabel);

    const std::array<int, kNumbers + 1> state = board_of(r);
    draw_tiles(draw, state);
    if (!r.cards.empty()) return draw_cards(draw, r, state);
    for (const int m : r.marked) {
        const Point marker = marker_position(m);
        draw.sprite("Wheel", state[static_cast<std::size_t>(m)] == Hit ? 1 : 0, marker.x, marker.y);
    }
    draw.text(
        r.interrupted ? cut_off_text(r) : "HIT " + std::to_string(r.hits) + " OF " + std::to_string(r.marked.size()),
        620, 301, Font::Body, Align::Center, palette::kPrompt);
    draw_balls(draw, r, state);

    const double stake = dollars_of_credits(r.bet, from_cents(r.denom));
    const struct {
        const char* label;
        std::string value;
    } rows[] = {
        {"CREDIT VALUE", denomination_text(r.denom)},
        {"BET", credits_text(r.bet) + "  " + dollars(stake)},
        {"SPOTS / HITS", std::to_string(r.marked.size()) + " / " + std::to_string(r.hits)},
        {"PAYS", r.interrupted      ? "CUT OFF"
                 : r.multiplier > 0 ? std::to_string(r.multiplier) + " x BET"
                                    : "NOTHING"},
        {"PAID", credits_text(r.paid) + "  " + dollars(dollars_of_credits(r.paid, from_cents(r.denom)))},
        {"MONEY BEFORE", dollars(r.money_before)},
        {"ADDED AT START", dollars(r.top_up)},
        {"MONEY AFTER", dollars(r.money_after)},
    };
    draw_rows(draw, rows, kFirstRow);
}

void ControllerRecall::draw_cards(DrawList& draw, const GameRecord& r, const std::array<int, kNumbers + 1>& state) {
    // Every card's marks on the board, each in a corner of its own, in its
    // look: hit when the draw took the number.
    for (std::size_t i = 0; i < r.cards.size(); ++i) {
        for (const int m : r.cards[i].marked) {
            const Point tile = tile_position(m);
            const Point corner = {tile.x + (i % 2 == 0 ? 3.0 : 46.0), tile.y + (i < 2 ? 3.0 : 34.0)};
            draw.sprite(card_dot_sprite(static_cast<int>(i)), state[static_cast<std::size_t>(m)] == Hit ? 1 : 0,
                        corner.x, corner.y);
        }
    }
    draw.text(r.interrupted
                  ? cut_off_text(r)
                  : std::to_string(r.cards.size()) + (r.cards.size() == 1 ? " CARD" : " CARDS") + " ON ONE DRAW",
              620, 301, Font::Body, Align::Center, palette::kPrompt);
    draw_balls(draw, r, state);

    // The figures on a plain panel: the card rows do not keep the others' pitch.
    draw.rect(12, 98, 278, 478, palette::kPanel);
    const double rate = from_cents(r.denom);
    const struct {
        const char* label;
        std::string value;
    } top[] = {
        {"CREDIT VALUE", denomination_text(r.denom)},
        {"BET",
         credits_text(r.bet) + " x " + std::to_string(r.cards.size()) + "  " + dollars(from_cents(stake_cents(r)))},
    };
    draw_rows(draw, top, kFirstRow);
    double y = kFirstRow + 2 * kRowStep;
    draw.text("CARDS: HITS OF SPOTS, PAID", kLabelX, y, Font::Body, Align::Left, palette::kHeading);
    for (std::size_t i = 0; i < r.cards.size(); ++i) {
        const CardRecord& c = r.cards[i];
        y += kCardRowStep;
        draw.sprite(card_dot_sprite(static_cast<int>(i)), 0, kLabelX, y + 4);
        draw.text(std::to_string(c.hits) + " OF " + std::to_string(c.marked.size()), kLabelX + 16, y, Font::Body,
                  Align::Left, card_color(static_cast<int>(i)));
        draw.text(r.interrupted ? std::string("CUT OFF")
                  : c.multiplier > 0
                      ? std::to_string(c.multiplier) + " x BET = " + whole_text(static_cast<double>(c.paid))
                      : "NOTHING",
                  kValueX - 6, y, Font::Body, Align::Right, palette::kBody);
    }
    const struct {
        const char* label;
        std::string value;
    } bottom[] = {
        {"PAID", credits_text(r.paid) + "  " + dollars(dollars_of_credits(r.paid, rate))},
        {"MONEY BEFORE", dollars(r.money_before)},
        {"ADDED AT START", dollars(r.top_up)},
        {"MONEY AFTER", dollars(r.money_after)},
    };
    draw_rows(draw, bottom, y + kCardRowStep + 8);
}

}  // namespace ardessa
