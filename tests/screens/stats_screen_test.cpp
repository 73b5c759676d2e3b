// What the statistics screen shows for a given record: every text at its
// place, font and alignment, and shares that stay sane on damaged records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace ardessa::test {
namespace {

constexpr double kTopRows[] = {160, 185, 210, 235};
double spot_row(int i) { return 275 + 25 * i; }  // i = 0 for 2 spots

const DrawCommand* text_at(const std::vector<DrawCommand>& draw, double x, double y, Align align) {
    const DrawCommand* found = nullptr;
    for (const auto& c : draw)
        if (c.kind == DrawCommand::Kind::Text && c.x == x && c.y == y && c.align == align) found = &c;
    return found;
}

std::string value_at(const std::vector<DrawCommand>& draw, double x, double y, Align align) {
    const DrawCommand* c = text_at(draw, x, y, align);
    return c ? c->name : "<none>";
}

// A harness already past the starting grant, on the statistics screen.
class StatsScreen : public ::testing::Test {
protected:
    StatsScreen() : h(options()) {
        h.touch("Play");
        EXPECT_TRUE(h.run_until_room("StatsRoom"));
    }
    static HarnessOptions options() {
        HarnessOptions o;
        o.save_text = "[prefs]\nfirstlaunch=3\n";
        return o;
    }
    void show(const std::function<void(GameState&)>& set) {
        GameState& s = h.state();
        s.credit = 0;
        for (double* v :
             {&s.wins,     &s.losses,   &s.overall,  &s.bestwin,  &s.zerohits, &s.ball2,    &s.ball3,       &s.ball4,
              &s.ball5,    &s.ball6,    &s.ball7,    &s.ball8,    &s.ball9,    &s.ball10,   &s.ball10games, &s.ball10h0,
              &s.ball10h4, &s.ball10h5, &s.ball10h6, &s.ball10h7, &s.ball10h8, &s.ball10h9, &s.ball10h10})
            *v = 0;
        set(s);
        h.frames(1);
    }
    Harness h;
};

TEST_F(StatsScreen, EveryTextStandsAtItsPlaceInItsFont) {
    show([](GameState&) {});
    const auto& d = h.draw();
    struct Case {
        const char* text;
        double x, y;
        Font font;
        Align align;
    };
    std::vector<Case> cases = {
        {"STATISTICS", 480, 40, Font::Title, Align::Center}, {"CURRENT CREDIT", 785, 150, Font::Body, Align::Center},
        {"$0", 785, 176, Font::Title, Align::Center},        {"WIN/LOSS:", 40, 160, Font::Body, Align::Left},
        {"WIN PERCENT:", 40, 185, Font::Body, Align::Left},  {"BEST JACKPOT:", 40, 210, Font::Body, Align::Left},
        {"ZERO HITS:", 40, 235, Font::Body, Align::Left},
    };
    const char* right[] = {":MARK 10 NO WIN", ":MARK 10 HIT 0", ":M10 H4 ALMOST", ":MARK 10 HIT 5", ":MARK 10 HIT 6",
                           ":MARK 10 HIT 7",  ":MARK 10 HIT 8", ":MARK 10 HIT 9", ":MARK 10 HIT 10"};
    std::vector<std::string> spot_labels;
    for (int i = 0; i < 9; ++i) spot_labels.push_back(std::to_string(i + 2) + " SPOT W/L: ");
    for (int i = 0; i < 9; ++i) {
        cases.push_back({spot_labels[i].c_str(), 40, spot_row(i), Font::Body, Align::Left});
        cases.push_back({"$0", 220, spot_row(i), Font::Body, Align::Left});
        cases.push_back({right[i], 920, spot_row(i), Font::Body, Align::Right});
        cases.push_back({"0%", 708, spot_row(i), Font::Body, Align::Right});
    }
    for (int i = 0; i < 4; ++i) cases.push_back({i % 2 ? "0%" : "$0", 220, kTopRows[i], Font::Body, Align::Left});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        const DrawCommand* cmd = text_at(d, c.x, c.y, c.align);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->name, c.text);
        EXPECT_EQ(cmd->font, c.font);
    }
    // Nothing else is written over the record (the row of buttons below it aside).
    int texts = 0;
    for (const auto& c : d) texts += c.kind == DrawCommand::Kind::Text && c.y < 500;
    EXPECT_EQ(texts, static_cast<int>(cases.size()));
}

struct Expect {
    double x, y;
    const char* text;
};
struct Case {
    const char* name;
    std::function<void(GameState&)> set;
    std::vector<Expect> expect;
};

constexpr double L = 220, R = 708;

// Left-column values are left-aligned, the right column's right-aligned, the credit centred.
Align align_for(double x) { return x == R ? Align::Right : x == 785 ? Align::Center : Align::Left; }

TEST_F(StatsScreen, ValuesForEachKindOfRecord) {
    const Case cases[] = {
        {"no games",
         [](GameState&) {},
         {{L, 160, "$0"},
          {L, 185, "0%"},
          {L, 210, "$0"},
          {L, 235, "0%"},
          {L, spot_row(8), "$0"},
          {R, spot_row(0), "0%"}}},
        {"wins only",
         [](GameState& s) {
             s.wins = 4;
             s.overall = 12;
             s.bestwin = 8;
         },
         {{L, 160, "$12"}, {L, 185, "100%"}, {L, 210, "$8"}, {L, 235, "0%"}}},
        {"losses only",
         [](GameState& s) {
             s.losses = 5;
             s.zerohits = 5;
             s.overall = -5;
         },
         {{L, 160, "$-5"}, {L, 185, "0%"}, {L, 235, "100%"}}},
        {"one win in three",
         [](GameState& s) {
             s.wins = 1;
             s.losses = 2;
             s.zerohits = 2;
         },
         {{L, 185, "33.3%"}, {L, 235, "66.7%"}}},
        {"net losses with cents",
         [](GameState& s) {
             s.overall = -1.3;
             s.ball4 = -1.3;
             s.ball10 = 2.5;
             s.credit = 498.7;
             s.bestwin = 0.7;
         },
         {{L, 160, "$-1.30"},
          {L, spot_row(2), "$-1.30"},
          {L, spot_row(8), "$2.50"},
          {785, 176, "$498.70"},
          {L, 210, "$0.70"}}},
        {"a loss that rounds to nothing", [](GameState& s) { s.overall = -0.001; }, {{L, 160, "$0"}}},
        {"each spot row its own",
         [](GameState& s) {
             double v = 1;
             for (double* b :
                  {&s.ball2, &s.ball3, &s.ball4, &s.ball5, &s.ball6, &s.ball7, &s.ball8, &s.ball9, &s.ball10})
                 *b = v++;
         },
         {{L, spot_row(0), "$1"}, {L, spot_row(4), "$5"}, {L, spot_row(8), "$9"}}},
        {"each right row its own",
         [](GameState& s) {
             s.ball10games = 100;
             s.ball10h0 = 10;
             s.ball10h4 = 20;
             s.ball10h5 = 9;
             s.ball10h6 = 8;
             s.ball10h7 = 4;
             s.ball10h8 = 3;
             s.ball10h9 = 2;
             s.ball10h10 = 1;
         },
         {{R, spot_row(0), "53%"},
          {R, spot_row(1), "10%"},
          {R, spot_row(2), "20%"},
          {R, spot_row(3), "9%"},
          {R, spot_row(4), "8%"},
          {R, spot_row(5), "4%"},
          {R, spot_row(6), "3%"},
          {R, spot_row(7), "2%"},
          {R, spot_row(8), "1%"}}},
        {"hit 0 lies inside no win",
         [](GameState& s) {
             s.ball10games = 4;
             s.ball10h0 = 2;
             s.ball10h4 = 1;
         },
         {{R, spot_row(0), "75%"}, {R, spot_row(1), "50%"}, {R, spot_row(2), "25%"}}},
        {"one to three hits count only in no win",
         [](GameState& s) { s.ball10games = 3; },
         {{R, spot_row(0), "100%"}, {R, spot_row(1), "0%"}, {R, spot_row(2), "0%"}, {R, spot_row(3), "0%"}}},
        {"counts with no games",
         [](GameState& s) {
             s.zerohits = 3;
             s.ball10h5 = 2;
             s.ball10h0 = 1;
         },
         {{L, 185, "0%"}, {L, 235, "0%"}, {R, spot_row(0), "0%"}, {R, spot_row(1), "0%"}, {R, spot_row(3), "0%"}}},
        {"negative counts",
         [](GameState& s) {
             s.wins = -3;
             s.losses = 2;
             s.zerohits = -1;
             s.ball10games = -5;
             s.ball10h4 = -2;
         },
         {{L, 185, "0%"}, {L, 235, "0%"}, {R, spot_row(0), "0%"}, {R, spot_row(2), "0%"}}},
        {"a negative count never inflates another share",
         [](GameState& s) {
             s.wins = 3;
             s.losses = -1;
             s.ball10games = 2;
             s.ball10h4 = -2;
             s.ball10h5 = 1;
         },
         {{L, 185, "100%"}, {R, spot_row(0), "50%"}, {R, spot_row(3), "50%"}}},
        {"more in a row than games",
         [](GameState& s) {
             s.wins = 1;
             s.zerohits = 10;
             s.ball10games = 2;
             s.ball10h4 = 5;
         },
         {{L, 235, "100%"}, {R, spot_row(2), "100%"}, {R, spot_row(0), "0%"}}},
        {"absurd magnitudes",
         [](GameState& s) {
             s.wins = 1e308;
             s.losses = 1e308;
             s.zerohits = 1e308;
             s.overall = -1e300;
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.set);
        const auto& d = h.draw();
        for (const auto& e : c.expect) {
            SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y));
            EXPECT_EQ(value_at(d, e.x, e.y, align_for(e.x)), e.text);
        }
        // Whatever the record, a share is a plain number from 0 to 100.
        for (const auto& cmd : d) {
            if (cmd.kind != DrawCommand::Kind::Text) continue;
            EXPECT_EQ(cmd.name.find("inf"), std::string::npos) << cmd.name;
            EXPECT_EQ(cmd.name.find("nan"), std::string::npos) << cmd.name;
            EXPECT_NE(cmd.name, "$-0");
            if (cmd.name.empty() || cmd.name.back() != '%') continue;
            const double v = std::stod(cmd.name.substr(0, cmd.name.size() - 1));
            EXPECT_GE(v, 0) << cmd.name;
            EXPECT_LE(v, 100) << cmd.name;
            EXPECT_NE(cmd.name[0], '-') << cmd.name;
        }
    }
}

TEST_F(StatsScreen, TenSpotOutcomesAddUpToAllTenSpotGames) {
    show([](GameState& s) {
        s.ball10games = 13;
        s.ball10h0 = 2;
        s.ball10h4 = 2;
        s.ball10h5 = s.ball10h6 = s.ball10h7 = s.ball10h8 = s.ball10h9 = s.ball10h10 = 1;
    });
    double total = 0;
    for (int row : {0, 2, 3, 4, 5, 6, 7, 8}) {
        const std::string t = value_at(h.draw(), R, spot_row(row), Align::Right);
        ASSERT_EQ(t.back(), '%') << t;
        total += std::stod(t);
    }
    EXPECT_NEAR(total, 100, 0.05 * 8);
    EXPECT_EQ(value_at(h.draw(), R, spot_row(0), Align::Right), "38.5%");
}

TEST_F(StatsScreen, TheRecordIsReadAfreshEveryFrame) {
    show([](GameState& s) { s.overall = 3; });
    EXPECT_EQ(value_at(h.draw(), L, 160, Align::Left), "$3");
    h.state().overall = -7.25;
    h.frames(1);
    EXPECT_EQ(value_at(h.draw(), L, 160, Align::Left), "$-7.25");
}

TEST_F(StatsScreen, BackLeadsHomeClearingTheLastGame) {
    h.state().bet = 4;
    h.state().hit = 2;
    h.state().paid = 8;
    h.state().gameover = 1;
    h.take_sounds();
    h.back();
    h.frames(1);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_EQ(h.state().bet + h.state().hit + h.state().paid + h.state().gameover, 0);
    EXPECT_TRUE(h.take_sounds().empty());
}

}  // namespace
}  // namespace ardessa::test
