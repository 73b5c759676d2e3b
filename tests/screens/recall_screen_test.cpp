// The recall screen: reached from the statistics screen, the recorded games
// newest first as the board and the draw showed them, and the ways back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "play/game_record.hpp"
#include "play/play_fixture.hpp"
#include "records/record_text.hpp"
#include "screens/recall/controller_recall.hpp"

namespace ardessa::test {
namespace {

bool drawn_text(Harness& h, const std::string& text) {
    const auto& d = h.draw();
    return std::any_of(d.begin(), d.end(), [&](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Text && c.name.find(text) != std::string::npos;
    });
}

int frame_drawn(Harness& h, const std::string& sprite) {
    for (const auto& c : h.draw())
        if (c.kind == DrawCommand::Kind::Sprite && c.name == sprite) return c.frame;
    return -1;
}

std::vector<std::string> balls_drawn(Harness& h) {
    std::vector<std::string> out;
    for (const auto& c : h.draw())
        if (c.kind == DrawCommand::Kind::Sprite && c.name.starts_with("Bs")) out.push_back(c.name);
    return out;
}

// To the recall screen from wherever the harness stands.
void open_recall(Harness& h) {
    if (h.room().name() == "ClassicRoom") {
        h.touch("HomeButton");
        ASSERT_TRUE(h.run_until_room("GameStart"));
    }
    if (h.room().name() == "GameStart") {
        h.touch("Play");
        ASSERT_TRUE(h.run_until_room("StatsRoom"));
    }
    h.take_sounds();
    h.touch("RecallButton");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
    h.frames(1);
}

// A touch, and the frame that takes it in.
void tap(Harness& h, const std::string& name) {
    h.touch(name);
    h.frames(1);
}

// The multi-card screen at the fastest pick with money on hand: one credit
// bet, and 1 and 2 marked on the first card.
void start_cards(Harness& h) {
    h.enter_cards();
    h.state().speedpick = 3;
    h.state().credit = 100;
    tap(h, "BetOne");
    tap(h, "Normal1");
    tap(h, "Normal2");
}

TEST(RecallScreen, WithNoGameItSaysSoAndTheWaysBackLeadToTheStatistics) {
    Harness h;
    open_recall(h);
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    EXPECT_TRUE(drawn_text(h, "NO GAMES RECORDED YET"));
    EXPECT_EQ(h.find("RecallPrevious")->sprite.shown_frame(), 1);
    EXPECT_EQ(h.find("RecallNext")->sprite.shown_frame(), 1);
    h.touch("RecallPrevious");
    h.frames(1);
    EXPECT_TRUE(h.take_sounds().empty());  // nothing older: ignored, silently
    h.back();
    EXPECT_TRUE(h.run_until_room("StatsRoom"));  // Back leads to the statistics, not home
    h.touch("RecallButton");
    ASSERT_TRUE(h.run_until_room("RecallRoom"));
    h.touch("RecallBack");
    EXPECT_TRUE(h.run_until_room("StatsRoom"));
}

TEST(RecallScreen, TheGamesNewestFirstAsTheBoardAndTheDrawShowedThem) {
    Table t;
    t.s().speedpick = 3;
    t.bet(2);
    t.mark({3, 44, 60});
    const auto draw = [](std::vector<int> hits) {
        for (int k = 61; hits.size() < 20; ++k) hits.push_back(k);
        return hits;
    };
    const std::vector<std::vector<int>> draws = {draw({3}), draw({60, 3, 44}), draw({})};
    std::vector<int> all;
    for (const auto& d : draws) all.insert(all.end(), d.begin(), d.end());
    t.draw_numbers(all);
    for (int g = 0; g < 3; ++g) t.play_game();
    open_recall(t.h);
    auto& c = *t.h.room().find_as<ControllerRecall>("ControllerRecall");
    ASSERT_EQ(c.games().size(), 3u);
    const struct {
        std::vector<int> drawn;
        int tile3, tile44, tile60;
        const char* hits;
    } shown[] = {
        {draws[2], Marked, Marked, Marked, "HIT 0 OF 3"},
        {draws[1], Hit, Hit, Hit, "HIT 3 OF 3"},
        {draws[0], Hit, Marked, Marked, "HIT 1 OF 3"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(drawn_text(t.h, "GAME " + std::to_string(i + 1) + " OF 3"));
        EXPECT_TRUE(drawn_text(t.h, shown[i].hits));
        EXPECT_EQ(frame_drawn(t.h, "Normal3"), shown[i].tile3);
        EXPECT_EQ(frame_drawn(t.h, "Normal44"), shown[i].tile44);
        EXPECT_EQ(frame_drawn(t.h, "Normal60"), shown[i].tile60);
        EXPECT_EQ(frame_drawn(t.h, "Normal61"), Drawn);
        EXPECT_EQ(frame_drawn(t.h, "Normal1"), Blank);
        std::vector<std::string> order;
        for (const int d : shown[i].drawn) order.push_back("Bs" + std::to_string(d));
        EXPECT_EQ(balls_drawn(t.h), order);
        EXPECT_EQ(t.h.find("RecallNext")->sprite.shown_frame(), i == 0 ? 1 : 0);
        EXPECT_EQ(t.h.find("RecallPrevious")->sprite.shown_frame(), i == 2 ? 1 : 0);
        t.h.touch("RecallPrevious");
        t.h.frames(1);
    }
    t.h.touch("RecallNext");
    t.h.frames(1);
    EXPECT_TRUE(drawn_text(t.h, "GAME 2 OF 3"));
}

TEST(RecallScreen, ADamagedRecordIsLeftOutAndTheRestShown) {
    HarnessOptions o;
    GameRecord r;
    r.time = Harness::kClock;
    r.bet = 1;
    r.marked = {1, 2};
    for (int i = 0; i < 20; ++i) r.drawn[static_cast<std::size_t>(i)] = 60 + i;
    r.money_before = 10;
    r.top_up = 500;
    r.money_after = 509.99;
    o.prepare = [&](const std::filesystem::path& dir) {
        write_file(dir / "history.jsonl", record_json(r) + "\n{\"bet\":\x01garbage\n" + record_json(r) + "x\n");
    };
    Harness h(o);
    open_recall(h);
    EXPECT_EQ(h.room().find_as<ControllerRecall>("ControllerRecall")->games().size(), 1u);
    EXPECT_TRUE(drawn_text(h, "GAME 1 OF 1  -  2026-12-23 23:53 UTC"));
}

TEST(RecallScreen, AGameOfCardsShowsEveryCardOnTheBoardAndItsFigures) {
    Harness h;
    start_cards(h);
    tap(h, "CardTab2");
    tap(h, "Normal2");
    tap(h, "Normal50");
    tap(h, "Normal60");
    h.room().find_as<StartRoll>("StartRoll")->set_number_source(feed(draw_of({1, 2, 60})));
    tap(h, "StartRoll");
    for (int i = 0; i < 3000 && h.state().ispicking == 1; ++i) h.frames(1);
    tap(h, "MultiCardBack");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    open_recall(h);
    EXPECT_TRUE(drawn_text(h, "2 CARDS ON ONE DRAW"));
    EXPECT_TRUE(drawn_text(h, "2 OF 2"));  // card 1: both hit, 15 x the bet
    EXPECT_TRUE(drawn_text(h, "15 x BET = 15"));
    EXPECT_TRUE(drawn_text(h, "2 OF 3"));  // card 2: 2 and 60 of 2, 50 and 60
    EXPECT_TRUE(drawn_text(h, "1 CREDIT x 2"));
    // Each card's marks in a corner of their tiles, in its look, hit or not.
    std::vector<std::tuple<std::string, int, double, double>> marks;
    for (const auto& c : h.draw())
        if (c.kind == DrawCommand::Kind::Sprite && c.name.starts_with("CardDot") && c.y < 530)
            marks.emplace_back(c.name, c.frame, c.x, c.y);
    std::sort(marks.begin(), marks.end());
    const std::vector<std::tuple<std::string, int, double, double>> want = {
        {"CardDot1", 1, 290 + 3, 100 + 3},  {"CardDot1", 1, 355 + 3, 100 + 3},  {"CardDot2", 0, 875 + 46, 335 + 3},
        {"CardDot2", 1, 355 + 46, 100 + 3}, {"CardDot2", 1, 875 + 46, 385 + 3},
    };
    std::vector<std::tuple<std::string, int, double, double>> sorted_want = want;
    std::sort(sorted_want.begin(), sorted_want.end());
    // The rows' own marks stand in the figures' column, left of the board.
    marks.erase(std::remove_if(marks.begin(), marks.end(), [](const auto& m) { return std::get<2>(m) < 280; }),
                marks.end());
    EXPECT_EQ(marks, sorted_want);
    EXPECT_EQ(frame_drawn(h, "Bs60"), 1);  // a hit on card 2 alone
    EXPECT_EQ(frame_drawn(h, "Normal50"), Marked);
    EXPECT_EQ(frame_drawn(h, "Normal2"), Hit);
    // Every card on one page: no page buttons.
    EXPECT_EQ(h.find("RecallCardsEarlier"), nullptr);
    EXPECT_EQ(h.find("RecallCardsLater"), nullptr);
}

// Twenty cards, four a page: the strip says which, the board and the rows
// show those, and the page buttons (and Page Up, Page Down) turn the pages.
TEST(RecallScreen, AGameOfTwentyCardsIsShownFourCardsAPage) {
    Harness h;
    start_cards(h);
    tap(h, "PickAllButton");
    ASSERT_EQ(h.state().cards.size(), 20u);
    h.room().find_as<StartRoll>("StartRoll")->set_number_source(feed(draw_of({1, 2})));
    tap(h, "StartRoll");
    for (int i = 0; i < 3000 && h.state().ispicking == 1; ++i) h.frames(1);
    const std::vector<Card> cards = h.state().cards;
    tap(h, "MultiCardBack");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    open_recall(h);
    const auto* c = h.room().find_as<ControllerRecall>("ControllerRecall");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(h.find("RecallCardsEarlier"), nullptr);
    ASSERT_NE(h.find("RecallCardsLater"), nullptr);
    EXPECT_EQ(c->card_pages(), 5);
    // The dots on the board (right of the panel): those of the page's cards alone.
    const auto board_dots = [&] {
        std::vector<std::string> out;
        for (const auto& d : h.draw())
            if (d.kind == DrawCommand::Kind::Sprite && d.name.starts_with("CardDot") && d.x > 280 && d.y < 530)
                out.push_back(d.name);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    EXPECT_TRUE(drawn_text(h, "CARDS 1-4 OF 20 ON ONE DRAW"));
    EXPECT_EQ(board_dots(), (std::vector<std::string>{"CardDot1", "CardDot2", "CardDot3", "CardDot4"}));
    EXPECT_TRUE(drawn_text(h, "1: 2 OF 2"));  // card 1: 1 and 2, both drawn
    EXPECT_EQ(frame_drawn(h, "Normal1"), Hit);
    tap(h, "RecallCardsEarlier");  // none before the first
    EXPECT_EQ(c->card_page(), 0);
    tap(h, "RecallCardsLater");
    EXPECT_TRUE(drawn_text(h, "CARDS 5-8 OF 20 ON ONE DRAW"));
    EXPECT_EQ(board_dots(), (std::vector<std::string>{"CardDot5", "CardDot6", "CardDot7", "CardDot8"}));
    EXPECT_TRUE(drawn_text(h, "5: " + std::to_string(cards[4].hits) + " OF 2"));
    EXPECT_FALSE(drawn_text(h, "1: 2 OF 2"));
    // A tile marked by none of the page's cards is shown as drawn or blank.
    bool held = false;
    for (std::size_t i = 4; i < 8; ++i) held = held || cards[i].holds(1);
    EXPECT_EQ(frame_drawn(h, "Normal1"), held ? Hit : Drawn);
    for (int i = 0; i < 5; ++i) {
        h.key(Key::PageDown);
        h.frames(1);
    }
    EXPECT_EQ(c->card_page(), 4);
    EXPECT_TRUE(drawn_text(h, "CARDS 17-20 OF 20 ON ONE DRAW"));
    h.key(Key::PageUp);
    h.frames(1);
    EXPECT_TRUE(drawn_text(h, "CARDS 13-16 OF 20 ON ONE DRAW"));
}

}  // namespace
}  // namespace ardessa::test
