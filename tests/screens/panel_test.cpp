// The game screen's panel, drawn straight from a GameState.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "play/paytable.hpp"
#include "screens/game/panel.hpp"
#include "screens/palette.hpp"

namespace ardessa::test {
namespace {

GameState base_state() {
    GameState s;
    s.denom = 25;
    s.denom2 = 0.25;
    s.music = s.sound = s.theme = s.speedpick = s.showcredits = 1;
    s.credit = 125;
    s.credits = 500;
    return s;
}

std::vector<DrawCommand> draw_of(const GameState& s) {
    DrawList d;
    draw_panel(d, s, false);
    return d.commands();
}

std::vector<DrawCommand> texts_at(const std::vector<DrawCommand>& cmds, double x, double y) {
    std::vector<DrawCommand> out;
    for (const auto& c : cmds)
        if (c.kind == DrawCommand::Kind::Text && c.x == x && c.y == y) out.push_back(c);
    return out;
}

std::optional<DrawCommand> text_at(const std::vector<DrawCommand>& cmds, double x, double y) {
    auto t = texts_at(cmds, x, y);
    if (t.size() != 1) return std::nullopt;
    return t.front();
}

std::vector<DrawCommand> rects(const std::vector<DrawCommand>& cmds) {
    std::vector<DrawCommand> out;
    for (const auto& c : cmds)
        if (c.kind == DrawCommand::Kind::Rect) out.push_back(c);
    return out;
}

TEST(Panel, RowsForEverySpotCount) {
    struct Case {
        int spots;
        std::vector<std::pair<std::string, std::string>> rows;  // hit count, WIN at bet 3
    };
    const Case cases[] = {
        {0, {}},
        {1, {}},
        {2, {{"2", "45"}}},
        {3, {{"2", "6"}, {"3", "144"}}},
        {4, {{"2", "6"}, {"3", "15"}, {"4", "300"}}},
        {5, {{"3", "9"}, {"4", "39"}, {"5", "2514"}}},
        {6, {{"3", "9"}, {"4", "12"}, {"5", "225"}, {"6", "4980"}}},
        {7, {{"3", "3"}, {"4", "6"}, {"5", "66"}, {"6", "1266"}, {"7", "21000"}}},
        {8, {{"4", "6"}, {"5", "39"}, {"6", "300"}, {"7", "5010"}, {"8", "30000"}}},
        {9, {{"4", "3"}, {"5", "18"}, {"6", "132"}, {"7", "1086"}, {"8", "14100"}, {"9", "30000"}}},
        {10, {{"5", "15"}, {"6", "72"}, {"7", "438"}, {"8", "3000"}, {"9", "13500"}, {"10", "30000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("spots " + std::to_string(c.spots));
        GameState s = base_state();
        s.bet = 3;
        s.numberspicked = c.spots;
        const auto cmds = draw_of(s);
        // Headings always.
        auto hits = text_at(cmds, 15, 201);
        auto win = text_at(cmds, 185, 201);
        ASSERT_TRUE(hits && win);
        EXPECT_EQ(hits->name, "HITS");
        EXPECT_EQ(hits->align, Align::Left);
        EXPECT_EQ(win->name, "WIN");
        EXPECT_EQ(win->align, Align::Right);
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const double y = 231 + 30 * r;
            auto left = texts_at(cmds, 15, y);
            auto right = texts_at(cmds, 185, y);
            if (r >= static_cast<int>(c.rows.size())) {
                EXPECT_TRUE(left.empty() && right.empty());
                continue;
            }
            ASSERT_EQ(left.size(), 1u);
            ASSERT_EQ(right.size(), 1u);
            EXPECT_EQ(left[0].name, c.rows[static_cast<std::size_t>(r)].first);
            EXPECT_EQ(right[0].name, c.rows[static_cast<std::size_t>(r)].second);
            EXPECT_EQ(left[0].align, Align::Left);
            EXPECT_EQ(right[0].align, Align::Right);
            EXPECT_EQ(left[0].font, Font::Body);
            EXPECT_EQ(left[0].color, palette::kPaytable);
            EXPECT_EQ(right[0].color, palette::kPaytable);
        }
    }
}

TEST(Panel, WinColumnIsWhatSettlementPays) {
    for (int bet = 1; bet <= 10; ++bet)
        for (int spots = 2; spots <= 10; ++spots) {
            GameState s = base_state();
            s.bet = bet;
            s.numberspicked = spots;
            const auto cmds = draw_of(s);
            const int low = *lowest_paying_hits(spots);
            for (int h = low; h <= spots; ++h) {
                auto t = text_at(cmds, 185, 231 + 30 * (h - low));
                ASSERT_TRUE(t);
                EXPECT_EQ(t->name, std::to_string(bet * *multiplier(spots, h))) << spots << "/" << h;
            }
        }
}

TEST(Panel, BandLiesBehindTheRowTheHitsReach) {
    struct Case {
        int spots, hit;
        std::optional<double> top;
    };
    const Case cases[] = {{10, 4, std::nullopt}, {10, 5, 232}, {10, 10, 382}, {9, 9, 382}, {9, 3, std::nullopt},
                          {2, 2, 232},          {2, 1, std::nullopt}, {6, 5, 292}, {0, 0, std::nullopt},
                          {1, 1, std::nullopt}, {5, 0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + " spots, " + std::to_string(c.hit) + " hits");
        for (int ispicking : {0, 1}) {
            GameState s = base_state();
            s.bet = 1;
            s.numberspicked = c.spots;
            s.hit = c.hit;
            s.ispicking = ispicking;
            const auto cmds = draw_of(s);
            const auto r = rects(cmds);
            if (!c.top) {
                EXPECT_TRUE(r.empty());
                continue;
            }
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].x, 7);
            EXPECT_EQ(r[0].x2, 192);
            EXPECT_EQ(r[0].y, *c.top);
            EXPECT_EQ(r[0].y2, *c.top + 26);
            EXPECT_EQ(r[0].color, palette::kBand);
            // Drawn first, under the row's texts.
            EXPECT_EQ(cmds.front().kind, DrawCommand::Kind::Rect);
        }
    }
}

TEST(Panel, DenominationLabels) {
    struct Case {
        int denom;
        const char* text;
    };
    const Case cases[] = {{1, "1\xC2\xA2"},   {2, "2\xC2\xA2"},   {5, "5\xC2\xA2"}, {10, "10\xC2\xA2"},
                          {25, "25\xC2\xA2"}, {50, "50\xC2\xA2"}, {100, "$1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.denom);
        GameState s = base_state();
        s.denom = c.denom;
        auto t = text_at(draw_of(s), 103, 435);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name, c.text);
        EXPECT_EQ(t->font, Font::Title);
        EXPECT_EQ(t->align, Align::Center);
    }
}

TEST(Panel, MeterAndWinLineInBothModes) {
    struct Case {
        int showcredits;
        double credit;
        long long credits;
        int denom;
        long long paid;
        const char* meter;
        std::optional<std::string> win;
    };
    const Case cases[] = {
        {1, 125, 500, 25, 48, "CREDIT  500", "WIN  48"},
        {2, 125, 500, 25, 48, "CASH  $125", "WIN  $12"},
        {1, 501.3, 10026, 5, 26, "CREDIT  10026", "WIN  26"},
        {2, 501.3, 10026, 5, 26, "CASH  $501.30", "WIN  $1.30"},
        {1, 125, 500, 25, 0, "CREDIT  500", std::nullopt},
        {2, 125, 500, 25, 0, "CASH  $125", std::nullopt},
        {2, 0.07, 7, 1, 15, "CASH  $0.07", "WIN  $0.15"},
        {2, 100000, 100000, 100, 100000, "CASH  $100000", "WIN  $100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        GameState s = base_state();
        s.showcredits = c.showcredits;
        s.credit = c.credit;
        s.credits = c.credits;
        s.denom = c.denom;
        s.denom2 = c.denom / 100.0;
        s.paid = c.paid;
        const auto cmds = draw_of(s);
        auto meter = text_at(cmds, 939, 532);
        ASSERT_TRUE(meter);
        EXPECT_EQ(meter->name, c.meter);
        EXPECT_EQ(meter->font, Font::Meter);
        EXPECT_EQ(meter->align, Align::Right);
        auto win = texts_at(cmds, 13, 532);
        if (!c.win) {
            EXPECT_TRUE(win.empty());
            continue;
        }
        ASSERT_EQ(win.size(), 1u);
        EXPECT_EQ(win[0].name, *c.win);
        EXPECT_EQ(win[0].font, Font::Meter);
        EXPECT_EQ(win[0].align, Align::Left);
    }
}

TEST(Panel, BetLineAndCounters) {
    GameState s = base_state();
    s.bet = 7;
    s.numberspicked = 9;
    s.hit = 4;
    const auto cmds = draw_of(s);
    auto bet = text_at(cmds, 420, 548);
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->name, "BET 7");
    EXPECT_EQ(bet->font, Font::Body);
    EXPECT_EQ(bet->align, Align::Center);
    struct Case {
        double y;
        const char* label;
        const char* value;
    };
    for (const Case& c : {Case{482, "MARKED", "9"}, Case{505, "HIT", "4"}}) {
        auto l = text_at(cmds, 15, c.y);
        auto v = text_at(cmds, 185, c.y);
        ASSERT_TRUE(l && v);
        EXPECT_EQ(l->name, c.label);
        EXPECT_EQ(l->align, Align::Left);
        EXPECT_EQ(v->name, c.value);
        EXPECT_EQ(v->align, Align::Right);
    }
}

TEST(Panel, Prompts) {
    struct Case {
        int ispicking;
        double session;
        std::optional<std::string> prompt;
    };
    const Case cases[] = {{0, 0, "MAKE BET - MARK SPOTS AND TOUCH START"},
                          {0, 0.25, "CHANGE BET OR TOUCH START"},
                          {1, 0.25, std::nullopt},
                          {1, 0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.value_or("none"));
        GameState s = base_state();
        s.ispicking = c.ispicking;
        s.session = c.session;
        const auto t = texts_at(draw_of(s), 620, 301);
        if (!c.prompt) {
            EXPECT_TRUE(t.empty());
            continue;
        }
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].name, *c.prompt);
        EXPECT_EQ(t[0].align, Align::Center);
        EXPECT_EQ(t[0].font, Font::Body);
    }
}

TEST(Panel, DrawingOrder) {
    GameState s = base_state();
    s.bet = 2;
    s.numberspicked = 4;
    s.hit = 3;
    s.paid = 10;
    std::vector<std::string> got;
    for (const auto& c : draw_of(s)) got.push_back(c.kind == DrawCommand::Kind::Rect ? "band" : c.name);
    const std::vector<std::string> want = {"band", "MARKED", "HIT", "25\xC2\xA2", "BET 2", "CREDIT  500", "WIN  10",
                                           "4",    "3",      "MAKE BET - MARK SPOTS AND TOUCH START",
                                           "HITS", "WIN",    "2",   "4",         "3",     "10",          "4", "200"};
    EXPECT_EQ(got, want);
}

// Text widths from the font sizes: DejaVu Sans Bold advances are at most
// about 0.84 em for capitals and digits, 1.03 em for W; take 0.85 and 1.05.
double width_bound(const std::string& text, double px) {
    double em = 0;
    for (char ch : text) em += ch == 'W' ? 1.05 : 0.85;
    return em * px;
}

TEST(Panel, MeterBetAndWinNeverOverlapEvenAtATopWin) {
    struct Case {
        int showcredits, denom;
        double credit;
        long long credits, paid;
    };
    const Case cases[] = {{1, 1, 100000, 10000000, 100000}, {2, 100, 100000.99, 100000, 100000},
                          {2, 25, 99999.75, 399999, 15030}, {1, 100, 100000, 100000, 100000}};
    for (const Case& c : cases) {
        GameState s = base_state();
        s.bet = 10;
        s.showcredits = c.showcredits;
        s.denom = c.denom;
        s.denom2 = c.denom / 100.0;
        s.credit = c.credit;
        s.credits = c.credits;
        s.paid = c.paid;
        const auto cmds = draw_of(s);
        auto win = text_at(cmds, 13, 532);
        auto bet = text_at(cmds, 420, 548);
        auto meter = text_at(cmds, 939, 532);
        ASSERT_TRUE(win && bet && meter);
        SCOPED_TRACE(win->name + " | " + bet->name + " | " + meter->name);
        const double win_right = 13 + width_bound(win->name, 22);
        const double bet_half = width_bound(bet->name, 15) / 2;
        const double meter_left = 939 - width_bound(meter->name, 22);
        EXPECT_LT(win_right, 420 - bet_half);
        EXPECT_LT(420 + bet_half, meter_left);
    }
}

}  // namespace
}  // namespace ardessa::test
