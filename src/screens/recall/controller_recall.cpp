#include "screens/recall/controller_recall.hpp"

#include <algorithm>
#include <string>

#include "play/paytable.hpp"
#include "records/record_text.hpp"
#include "screens/board_places.hpp"
#include "screens/card_looks.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"
#include "screens/recall/recall_buttons.hpp"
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

// The cards on page `page` of a game: [first, last).
struct PageCards {
    std::size_t first = 0, last = 0;
};
PageCards page_cards(const GameRecord& r, int page) {
    const auto per = static_cast<std::size_t>(ControllerRecall::kCardsPerPage);
    const std::size_t first = std::min(r.cards.size(), per * static_cast<std::size_t>(page));
    return {first, std::min(r.cards.size(), first + per)};
}

// The board as the game left it: marked (on a card of the page), hit and
// drawn numbers in the tiles' own looks.
std::array<int, kNumbers + 1> board_of(const GameRecord& r, PageCards page) {
    std::array<int, kNumbers + 1> state{};
    for (int i = 0; i < r.balls; ++i) state[static_cast<std::size_t>(r.drawn[static_cast<std::size_t>(i)])] = Drawn;
    const auto mark = [&](int m) {
        int& t = state[static_cast<std::size_t>(m)];
        t = t == Drawn || t == Hit ? Hit : Marked;
    };
    for (const int m : r.marked) mark(m);
    for (std::size_t i = page.first; i < page.last; ++i)
        for (const int m : r.cards[i].marked) mark(m);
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
    sync_page_buttons();
}

int ControllerRecall::card_pages() const {
    if (games_.empty()) return 1;
    const auto cards = static_cast<int>(games_[static_cast<std::size_t>(shown_)].cards.size());
    return std::max(1, (cards + kCardsPerPage - 1) / kCardsPerPage);
}

void ControllerRecall::show_earlier_cards() {
    if (has_earlier_cards()) --card_page_;
}

void ControllerRecall::show_later_cards() {
    if (has_later_cards()) ++card_page_;
}

void ControllerRecall::sync_page_buttons() {
    const bool paged = card_pages() > 1;
    Object* earlier = room().find("RecallCardsEarlier");
    Object* later = room().find("RecallCardsLater");
    if (paged && !earlier) room().create<RecallCardsEarlier>(kCardsEarlierX, kCardsPageY);
    if (paged && !later) room().create<RecallCardsLater>(kCardsLaterX, kCardsPageY);
    if (!paged && earlier) earlier->destroy();
    if (!paged && later) later->destroy();
}

void ControllerRecall::on_back() { game().go_to(RoomId::StatsRoom); }

void ControllerRecall::show_older() {
    if (!has_older()) return;
    ++shown_;
    card_page_ = 0;
    sync_page_buttons();
}

void ControllerRecall::show_newer() {
    if (!has_newer()) return;
    --shown_;
    card_page_ = 0;
    sync_page_buttons();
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

    const std::array<int, kNumbers + 1> state = board_of(r, page_cards(r, card_page_));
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
    // Every card's marks on the board (those of the page on view), each in a
    // corner of its own, in its look: hit when the draw took the number.
    const PageCards page = page_cards(r, card_page_);
    for (std::size_t i = page.first; i < page.last; ++i) {
        const std::size_t j = i - page.first;
        for (const int m : r.cards[i].marked) {
            const Point tile = tile_position(m);
            const Point corner = {tile.x + (j % 2 == 0 ? 3.0 : 46.0), tile.y + (j < 2 ? 3.0 : 34.0)};
            draw.sprite(card_dot_sprite(static_cast<int>(i)), state[static_cast<std::size_t>(m)] == Hit ? 1 : 0,
                        corner.x, corner.y);
        }
    }
    const bool paged = card_pages() > 1;
    // "CARDS 5-8 OF 20"
    const std::string on_page = "CARDS " + std::to_string(page.first + 1) + "-" + std::to_string(page.last) + " OF " +
                                std::to_string(r.cards.size());
    std::string strip =
        r.interrupted ? cut_off_text(r)
        : paged       ? on_page + " ON ONE DRAW"
                      : std::to_string(r.cards.size()) + (r.cards.size() == 1 ? " CARD" : " CARDS") + " ON ONE DRAW";
    if (r.interrupted && paged) strip += ": " + on_page;
    draw.text(strip, 620, 301, Font::Body, Align::Center, palette::kPrompt);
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
    for (std::size_t i = page.first; i < page.last; ++i) {
        const CardRecord& c = r.cards[i];
        y += kCardRowStep;
        draw.sprite(card_dot_sprite(static_cast<int>(i)), 0, kLabelX, y + 4);
        // Past one page, each row says which card it is.
        const std::string which = paged ? std::to_string(i + 1) + ": " : std::string();
        draw.text(which + std::to_string(c.hits) + " OF " + std::to_string(c.marked.size()), kLabelX + 16, y,
                  Font::Body, Align::Left, card_color(static_cast<int>(i)));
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
