// The help screen: a heading and three paragraphs that fit the canvas, the
// same on every visit, and the Back key home.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalog.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    if (!text.empty() && text.back() == '\n') out.push_back("");
    return out;
}

std::vector<DrawCommand> texts(const std::vector<DrawCommand>& draw) {
    std::vector<DrawCommand> out;
    for (const auto& c : draw)
        if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
    return out;
}

void open_help(Harness& h) {
    h.touch("Info");
    ASSERT_TRUE(h.run_until_room("HelpRoom"));
}

TEST(HelpScreen, HeadingAndThreeParagraphsAtTheirPlaces) {
    Harness h;
    open_help(h);
    const auto t = texts(h.draw());
    ASSERT_EQ(t.size(), 4u);
    struct Case {
        double y;
        Font font;
        std::size_t lines;
    } cases[] = {{128, Font::Title, 1}, {180, Font::Body, 3}, {290, Font::Body, 3}, {400, Font::Body, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(t[i].name);
        EXPECT_EQ(t[i].x, 480);
        EXPECT_EQ(t[i].y, cases[i].y);
        EXPECT_EQ(t[i].align, Align::Center);
        EXPECT_EQ(t[i].font, cases[i].font);
        EXPECT_EQ(lines_of(t[i].name).size(), cases[i].lines);
    }
    EXPECT_EQ(t[0].name, "GAME HELP & RULES");
    // The how-to names the player's actions in capitals; the second opens with the name.
    for (const char* action : {"PLACE A BET", "MARK", "START"})
        EXPECT_NE(t[1].name.find(action), std::string::npos) << action;
    EXPECT_EQ(t[2].name.rfind("Ardessa", 0), 0u);
}

TEST(HelpScreen, EveryLineFitsAndNoParagraphReachesTheNext) {
    Harness h;
    open_help(h);
    const auto t = texts(h.draw());
    ASSERT_EQ(t.size(), 4u);
    // A generous average advance for the bold body font, and a margin each side.
    constexpr double kAdvance = 9.5;
    constexpr double kMargin = 40;
    const int line_height = font_info(Font::Body).line_height;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const auto lines = lines_of(t[i].name);
        for (const auto& line : lines) {
            SCOPED_TRACE(line);
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), 80u);
            EXPECT_LE(line.size() * kAdvance / 2, 480 - kMargin);
        }
        const double bottom = t[i].y + static_cast<double>(lines.size()) * line_height;
        const double next = i + 1 < t.size() ? t[i + 1].y : 566;  // the Return button
        EXPECT_LE(bottom, next) << t[i].name;
    }
    EXPECT_LE(t[0].y + font_info(Font::Title).line_height, t[1].y);
}

TEST(HelpScreen, TheSameOnEveryVisitWhateverTheState) {
    Harness h;
    open_help(h);
    const auto first = texts(h.draw());
    h.back();
    h.frames(1);
    GameState& s = h.state();
    s.credit = 12345.67;
    s.wins = 9;
    s.overall = -40;
    s.firstlaunch = 9;
    s.denom = 100;
    s.sound = 2;
    open_help(h);
    h.frames(3);
    const auto again = texts(h.draw());
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, again[i].name);
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        EXPECT_EQ(first[i].font, again[i].font);
        EXPECT_EQ(first[i].color, again[i].color);
    }
}

TEST(HelpScreen, BackLeadsHomeClearingTheLastGame) {
    Harness h;
    open_help(h);
    GameState& s = h.state();
    s.bet = 3;
    s.hit = 1;
    s.paid = 6;
    s.gameover = 1;
    s.credit = 77;
    h.take_sounds();
    h.back();
    h.frames(1);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_EQ(s.bet + s.hit + s.paid + s.gameover, 0);
    EXPECT_EQ(s.credit, 77);
    EXPECT_TRUE(h.take_sounds().empty());
    EXPECT_FALSE(h.end_requested());
}

}  // namespace
}  // namespace ardessa::test
