// The multi-card screen on the real game: its ways in and out, the twenty
// selectors that put a card on the board in its own look, each in view with
// its number, marks, hits and pay, the keys, a touch after a game starting
// the next bet, START with the stake of every played card, one draw lighting
// every card, a show scaled to the whole game, and autoplay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/cards.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "play/play_fixture.hpp"
#include "screens/card_looks.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/game/celebration.hpp"
#include "screens/game/wheel.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/multi/card_tab.hpp"
#include "state/money.hpp"
#include "support/screen_text.hpp"

namespace ardessa::test {
namespace {

using Tier = CelebrationTier;

struct Cards {
    Cards() {
        h.enter_cards();
        h.frames(1);
        s().speedpick = 3;
        s().credit = 100;
        h.take_sounds();
    }
    GameState& s() { return h.state(); }
    void tap(const std::string& name) {
        h.touch(name);
        h.frames(1);
    }
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (auto& name : h.take_sounds())
            if (name != "BackgroundMusic1") out.push_back(name);
        return out;
    }
    // Card `card` (1 to 20) on the board, then `numbers` touched.
    void mark(int card, const std::vector<int>& numbers) {
        if (s().card != card - 1) tap("CardTab" + std::to_string(card));
        for (const int k : numbers) tap("Normal" + std::to_string(k));
    }
    int frame_of(const std::string& name) { return h.find(name)->sprite.shown_frame(); }
    // The markers on the board: number and sprite of each.
    std::vector<std::pair<int, std::string>> markers() {
        std::vector<std::pair<int, std::string>> out;
        for (Object* o : h.room().find_all("Wheel"))
            if (o->alive()) out.emplace_back(dynamic_cast<Wheel&>(*o).number(), o->sprite.name);
        std::sort(out.begin(), out.end());
        return out;
    }
    void draw_numbers(std::vector<int> numbers) {
        h.room().find_as<StartRoll>("StartRoll")->set_number_source(feed(draw_of(std::move(numbers))));
    }
    bool settled() {
        for (int i = 0; i < 3000 && s().ispicking == 1; ++i) h.frames(1);
        return s().ispicking == 0;
    }
    Harness h;
};

HarnessOptions returning_player() {
    HarnessOptions o;
    o.save_text = "[prefs]\nfirstlaunch=3\nspeedpick=3\n[fakemoney]\ncredit=500\n";
    return o;
}

// A game of 1 and 2 on the classic screen, settled.
void classic_game_settled(Harness& h) {
    h.enter_game();
    h.frames(1);
    h.touch("BetOne");
    h.frames(1);
    for (const int k : {1, 2}) {
        h.touch("Normal" + std::to_string(k));
        h.frames(1);
    }
    h.touch("StartRoll");
    h.frames(1);
    for (int i = 0; i < 3000 && h.state().ispicking == 1; ++i) h.frames(1);
    ASSERT_EQ(h.state().gameover, 1);
}

TEST(MultiCardRoom, ReachedFromTheStatisticsAndLeftForThemOrForHome) {
    struct Case {
        const char* how;
        const char* room;
        bool sound;
    } cases[] = {{"MultiCardBack", "StatsRoom", true}, {"back", "StatsRoom", false}, {"HomeButton", "GameStart", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Cards g;
        EXPECT_EQ(g.s().cards.size(), 20u);
        EXPECT_EQ(g.s().card, 0);
        g.tap("BetMax");
        g.mark(1, {1, 2});
        g.draw_numbers({1, 2});
        g.tap("StartRoll");
        ASSERT_TRUE(g.settled());
        ASSERT_EQ(g.s().paid, 150);
        g.effects();
        if (std::string(c.how) == "back") {
            g.h.back();
            g.h.frames(1);
        } else {
            g.tap(c.how);
        }
        ASSERT_TRUE(g.h.run_until_room(c.room));
        EXPECT_EQ(g.effects(), c.sound ? Sounds{"MenuSelect"} : Sounds{});
        // The game is left behind: no bet, no win, no lock for the next game screen.
        EXPECT_EQ(g.s().bet, 0);
        EXPECT_EQ(g.s().paid, 0);
        EXPECT_EQ(g.s().gameover, 0);
        EXPECT_EQ(g.s().hit, 0);
    }
}

TEST(MultiCardRoom, ASelectorPutsItsCardOnTheBoardInItsLook) {
    Cards g;
    g.tap("BetOne");
    g.mark(1, {1, 2, 3});
    g.effects();
    g.mark(2, {4, 5});
    EXPECT_EQ(g.effects(), (Sounds{"MenuSelect", "MenuSelect", "MenuSelect"}));
    EXPECT_EQ(g.markers(), (std::vector<std::pair<int, std::string>>{{4, "CardMark2"}, {5, "CardMark2"}}));
    EXPECT_EQ(g.s().numberspicked, 2);
    EXPECT_EQ(g.frame_of("CardTab2"), CardTab::OnBoard);
    EXPECT_EQ(g.frame_of("CardTab1"), CardTab::Usable);
    g.mark(1, {});
    EXPECT_EQ(g.markers(),
              (std::vector<std::pair<int, std::string>>{{1, "CardMark1"}, {2, "CardMark1"}, {3, "CardMark1"}}));
    EXPECT_EQ(g.s().n[4], Blank);
    EXPECT_EQ(g.s().cards[1].spots, 2);
    // The card on the board is not chosen again: nothing happens, silently.
    g.effects();
    g.tap("CardTab1");
    EXPECT_EQ(g.effects(), Sounds{});
    // While Quick Pick places numbers, the board belongs to its card.
    g.h.touch("QuickPick");
    g.h.frames(1);
    EXPECT_EQ(g.frame_of("CardTab3"), CardTab::Disabled);
    g.effects();
    g.tap("CardTab3");
    EXPECT_EQ(g.effects(), Sounds{});
    EXPECT_EQ(g.s().card, 0);
    for (int i = 0; i < 20; ++i) g.h.frames(1);
    EXPECT_EQ(g.s().cards[0].spots, 3);
    EXPECT_EQ(g.markers().size(), 3u);
    EXPECT_EQ(g.frame_of("CardTab3"), CardTab::Usable);
}

// 1 to 9 and 0 choose cards 1 to 10, Shift with them 11 to 20, Page Up and
// Page Down the card before and after, round the ends; while autoplay
// offers its counts, 1 to 4 choose among them.
TEST(MultiCardRoom, KeysChooseAnyOfTheTwentyCardsUnlessAutoplayOffersItsCounts) {
    struct Case {
        Key key;
        int card;  // 1 to 20, after the key
    };
    const Case cases[] = {
        {Key::Three, 3},      {Key::One, 1},        {Key::Nine, 9},       {Key::Zero, 10},     {Key::ShiftOne, 11},
        {Key::ShiftFive, 15}, {Key::ShiftZero, 20}, {Key::PageDown, 1},   {Key::PageUp, 20},   {Key::PageUp, 19},
        {Key::Four, 4},       {Key::PageDown, 5},   {Key::ShiftNine, 19}, {Key::PageDown, 20},
    };
    Cards g;
    g.tap("BetOne");
    for (const Case& c : cases) {
        SCOPED_TRACE(key_name(c.key));
        g.h.key(c.key);
        g.h.frames(1);
        EXPECT_EQ(g.s().card, c.card - 1);
        EXPECT_EQ(g.frame_of(card_tab_name(c.card - 1)), CardTab::OnBoard);
    }
    g.mark(2, {1, 2});
    g.tap("StartRoll");
    ASSERT_TRUE(g.settled());
    g.h.key(Key::A);
    g.h.frames(1);
    ASSERT_TRUE(g.h.find("Auto5"));
    g.h.key(Key::Three);  // 25 games, not card 3
    g.h.frames(1);
    EXPECT_EQ(g.h.room().find_as<AutoPlay>(kAutoPlayName)->phase(), AutoPlay::Phase::Running);
    EXPECT_EQ(g.s().card, 1);
}

// On the board the digits typed still reach a number, and where no control
// takes a Shift digit (the classic screen) it is its plain digit.
TEST(MultiCardRoom, DigitsTypedOnTheBoardAndShiftDigitsElsewhereAreAsBefore) {
    Cards g;
    g.tap("BetOne");
    g.h.focus("Normal12");
    g.h.frames(1);
    g.h.key(Key::Three);
    g.h.frames(1);
    g.h.key(Key::Seven);
    g.h.frames(1);
    EXPECT_EQ(g.h.room().focus().focused(), "Normal37");
    EXPECT_EQ(g.s().card, 0);

    Harness h(returning_player());
    classic_game_settled(h);
    h.key(Key::A);
    h.frames(1);
    ASSERT_TRUE(h.find("Auto5"));
    h.key(Key::ShiftTwo);  // 10 games, as 2 chooses
    h.frames(1);
    EXPECT_EQ(h.room().find_as<AutoPlay>(kAutoPlayName)->phase(), AutoPlay::Phase::Running);
}

// After a game a touch on a number or a card starts the next bet at the same
// bet per card, on that card, with no BET ONE; the classic board stays
// locked until a bet is made.
TEST(MultiCardRoom, ATouchAfterAGameStartsTheNextBetOnThatCard) {
    struct Case {
        const char* what;
        std::string touched;
        int card;                // on the board after it, 0 for the first
        std::vector<int> marks;  // of that card after it
    } cases[] = {
        {"a number of the card on the board", "Normal40", 0, {1, 2, 40}},
        {"a mark of the card on the board", "Normal2", 0, {1}},
        {"the card on the board", "CardTab1", 0, {1, 2}},
        {"another card", "CardTab3", 2, {5, 6, 7}},
        {"a card never marked", "CardTab20", 19, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cards g;
        g.tap("BetOne");
        g.tap("BetOne");
        g.mark(3, {5, 6, 7});
        g.mark(1, {1, 2});
        g.draw_numbers({1, 5, 40});
        g.tap("StartRoll");
        ASSERT_TRUE(g.settled());
        ASSERT_EQ(g.s().gameover, 1);
        g.effects();
        g.tap(c.touched);
        EXPECT_EQ(g.effects(), Sounds{"MenuSelect"});
        EXPECT_EQ(g.s().bet, 2);
        EXPECT_EQ(g.s().gameover, 0);
        EXPECT_FALSE(g.s().rebet_window);
        EXPECT_EQ(g.s().card, c.card);
        EXPECT_EQ(marked_numbers(g.s().cards[static_cast<std::size_t>(c.card)]), c.marks);
        // The board shows that card's marks alone, the draw gone.
        for (int k = 1; k <= kNumbers; ++k) {
            const bool marked = std::find(c.marks.begin(), c.marks.end(), k) != c.marks.end();
            EXPECT_EQ(g.s().n[static_cast<std::size_t>(k)], marked ? Marked : Blank) << k;
        }
        // START plays at the same bet per card.
        const long long before = to_cents(g.s().credit);
        g.tap("StartRoll");
        EXPECT_EQ(to_cents(g.s().credit), before - 2 * cards_played(g.s()));
    }
    // The classic screen: a number touched after a game changes nothing.
    Harness h(returning_player());
    classic_game_settled(h);
    h.touch("Normal40");
    h.frames(1);
    EXPECT_EQ(h.state().gameover, 1);
    EXPECT_TRUE(h.state().rebet_window);
    EXPECT_EQ(h.state().numberspicked, 2);
}

// Every small card is in view, apart from the others, the tools, the tube
// and the board; any two differ in shape or in a colour safe for the common
// kinds of colour blindness; each shows its number, NOT PLAYED below two
// marks, its spots, its hits as the balls fall and its pay once settled.
TEST(MultiCardRoom, TwentySmallCardsEachInViewInALookOfItsOwn) {
    const Box column{0, 95, 195, 496};
    for (int i = 0; i < kMultiCardCount; ++i) {
        SCOPED_TRACE(i + 1);
        const Box b = small_card_box(i);
        EXPECT_TRUE(b.x1 >= column.x1 && b.x2 <= column.x2 && b.y1 >= column.y1 && b.y2 <= column.y2);
        const Point last = small_card_cell(i, kNumbers);
        EXPECT_LE(last.x + kSmallDot, b.x2);
        EXPECT_LE(last.y + kSmallDot, b.y2);
        for (int j = i + 1; j < kMultiCardCount; ++j) {
            EXPECT_FALSE(b.overlaps(small_card_box(j))) << j + 1;
            const int a = card_look(i), c = card_look(j);
            EXPECT_TRUE(look_colour(a) != look_colour(c) || look_shape(a) != look_shape(c)) << j + 1;
        }
    }
    // Cards 1 to 4 keep their looks: orange circle, sky-blue square, purple diamond, green triangle.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(look_colour(card_look(i)), i);
        EXPECT_EQ(look_shape(card_look(i)), i);
    }

    Cards g;
    g.tap("BetMax");
    g.mark(2, {3});
    g.mark(12, {1, 2, 3, 4, 5});
    g.mark(20, {1, 2});
    const auto text_on = [&](int card) {
        std::vector<std::string> out;
        const Box b = small_card_box(card - 1);
        for (const DrawCommand& t : texts(g.h.draw()))
            if (t.x >= b.x1 && t.x <= b.x2 && t.y >= b.y1 && t.y < b.y2) {
                out.push_back(t.name);
                const Box tb = text_box(t);
                EXPECT_GE(tb.x1, b.x1) << t.name;
                EXPECT_LE(tb.x2, b.x2 + 1) << t.name;
            }
        return out;
    };
    EXPECT_EQ(text_on(1), (std::vector<std::string>{"1", "NOT", "PLAYED"}));
    EXPECT_EQ(text_on(2), (std::vector<std::string>{"2", "NOT", "PLAYED"}));
    EXPECT_EQ(text_on(12), (std::vector<std::string>{"12", "5 SP"}));
    g.draw_numbers({1, 2, 3, 70});
    g.tap("StartRoll");
    for (int i = 0; i < 200 && g.s().marked < 3; ++i) g.h.frames(1);
    ASSERT_EQ(g.s().marked, 3);
    EXPECT_EQ(text_on(12), (std::vector<std::string>{"12", "3/5"}));
    EXPECT_EQ(text_on(20), (std::vector<std::string>{"20", "2/2"}));
    ASSERT_TRUE(g.settled());
    g.h.frames(1);
    EXPECT_EQ(text_on(12), (std::vector<std::string>{"12", "30"}));   // 3 of 5 at 10 credits
    EXPECT_EQ(text_on(20), (std::vector<std::string>{"20", "150"}));  // 2 of 2
    EXPECT_EQ(text_on(2), (std::vector<std::string>{"2", "NOT", "PLAYED"}));
}

// The bet line holds twenty cards at ten credits, and START below the stake
// of twenty cards at ten $1 credits ($200) tops the money up first.
TEST(MultiCardRoom, TwentyCardsAtTenDollarCreditsAreBetAndToppedUp) {
    Cards g;
    g.s().denom = 100;
    g.s().denom2 = 1;
    g.s().credit = 150;
    g.tap("BetMax");
    g.mark(1, {1, 2, 3});
    g.tap("CopyAllButton");
    const auto line = [&] {
        for (const DrawCommand& t : texts(g.h.draw()))
            if (t.name.rfind("BET ", 0) == 0) return t;
        return DrawCommand{};
    };
    const DrawCommand bet = line();
    EXPECT_EQ(bet.name, "BET 10 x 20 CARDS = 200  AT $1");
    const Box b = text_box(bet);
    EXPECT_GE(b.x1, 296);
    EXPECT_LE(b.x2, 604);
    g.draw_numbers({});
    g.tap("StartRoll");
    EXPECT_EQ(to_cents(g.s().credit), (150 + 500 - 200) * 100);
    ASSERT_TRUE(g.settled());
    g.h.storage().flush();
    const std::vector<GameRecord> records = read_records(g.h.history());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].top_up, 500);
    EXPECT_EQ(records[0].cards.size(), 20u);
}

TEST(MultiCardRoom, StartStakesEveryPlayedCardAndPlaysThemAllAgain) {
    Cards g;
    g.s().credit = 50;
    g.tap("BetOne");
    g.tap("BetOne");
    g.tap("BetOne");
    g.mark(2, {3});
    EXPECT_EQ(g.frame_of("StartRoll"), 1);  // one mark is no card to play
    g.mark(1, {1, 2});
    g.mark(4, {4, 5, 6});
    EXPECT_EQ(g.frame_of("StartRoll"), 0);
    g.draw_numbers({1, 2, 3});
    g.tap("StartRoll");
    EXPECT_EQ(to_cents(g.s().credit), 5000 - 2 * 3);  // two cards of 3 credits at 1 cent
    ASSERT_TRUE(g.settled());
    EXPECT_EQ(g.s().cards[0].paid, 45);
    EXPECT_EQ(g.s().cards[1].paid, 0);  // not played: no pay for its hit
    EXPECT_EQ(g.s().cards[1].hits, 1);
    EXPECT_EQ(g.s().paid, 45);
    EXPECT_EQ(to_cents(g.s().credit), 5000 - 6 + 45);
    // START again: the same cards, the same bet, the last pays gone.
    g.draw_numbers({});
    g.tap("StartRoll");
    EXPECT_EQ(to_cents(g.s().credit), 5000 - 6 + 45 - 6);
    EXPECT_EQ(g.s().cards[0].paid, 0);
    EXPECT_EQ(g.s().cards[0].spots, 2);
    EXPECT_EQ(g.s().cards[3].spots, 3);
    ASSERT_TRUE(g.settled());
    EXPECT_EQ(g.s().paid, 0);
}

TEST(MultiCardRoom, ABallLightsEveryCardThatHoldsIt) {
    Cards g;
    g.tap("BetOne");
    g.mark(1, {1, 2});
    g.mark(2, {30, 31});  // on the board
    g.draw_numbers({1, 30});
    g.effects();
    g.tap("StartRoll");
    for (int i = 0; i < 60 && g.s().marked < 2; ++i) g.h.frames(1);
    ASSERT_TRUE(g.h.find("Bs1"));
    EXPECT_EQ(g.h.find("Bs1")->sprite.shown_frame(), 1);  // a hit on card 1, not on the board
    EXPECT_EQ(g.h.find("Bs30")->sprite.shown_frame(), 1);
    EXPECT_EQ(g.effects(), (Sounds{"MenuSelect", "Ding", "Ding"}));
    EXPECT_EQ(g.s().cards[0].hits, 1);
    EXPECT_EQ(g.s().cards[1].hits, 1);
    EXPECT_EQ(g.s().n[1], Drawn);  // drawn, and not on the card on the board
    ASSERT_TRUE(g.settled());
}

TEST(MultiCardRoom, TheShowIsScaledToTheWholeGame) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> cards;
        std::vector<int> drawn;
        Tier tier;
    } cases[] = {
        {"a 1x pay on one card is its stake back", {{1, 2, 3, 4, 5, 6, 7}}, {1, 2, 3}, Tier::None},
        {"15 on two cards", {{1, 2}, {30, 31}}, {1, 2}, Tier::Small},
        {"100 on one card", {{1, 2, 3, 4}}, {1, 2, 3, 4}, Tier::Big},
        {"100 on four cards", {{1, 2, 3, 4}, {30, 31}, {32, 33}, {34, 35}}, {1, 2, 3, 4}, Tier::Small},
        {"a jackpot", {{1, 2, 3, 4, 5, 6}, {30, 31}}, {1, 2, 3, 4, 5, 6}, Tier::Jackpot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cards g;
        g.tap("BetOne");
        for (std::size_t i = 0; i < c.cards.size(); ++i) g.mark(static_cast<int>(i) + 1, c.cards[i]);
        g.draw_numbers(c.drawn);
        g.tap("StartRoll");
        ASSERT_TRUE(g.settled());
        EXPECT_EQ(g.h.room().find_as<Celebration>(kCelebrationName)->tier(), c.tier);
    }
}

TEST(MultiCardRoom, AutoplayPlaysEveryCardAgainUntilTouched) {
    Cards g;
    g.tap("BetOne");
    g.mark(1, {1, 2});
    g.mark(3, {5, 6, 7});
    g.tap("StartRoll");
    ASSERT_TRUE(g.settled());
    const double before = g.s().wins + g.s().losses;
    g.tap("AutoPlay");
    g.tap("Auto5");
    for (int i = 0; i < 4000 && g.s().wins + g.s().losses < before + 4; ++i) g.h.frames(1);
    EXPECT_EQ(g.s().wins + g.s().losses, before + 4);  // two games of two cards
    EXPECT_EQ(g.s().cards[0].spots, 2);
    EXPECT_EQ(g.s().cards[2].spots, 3);
}

// A ball says the cards it hit, by their places; the result says the cards
// that paid, then the whole game's win and the credit after it.
TEST(MultiCardRoom, ABallAndTheResultAreSaidCardByCard) {
    Cards g;
    g.tap("BetOne");
    g.mark(1, {1, 2});
    g.mark(2, {1, 30});
    g.mark(3, {60, 61});
    g.draw_numbers({1, 2, 30});
    g.h.game().take_announcements();
    g.tap("StartRoll");
    ASSERT_TRUE(g.settled());
    std::vector<std::string> said;
    for (const Announcement& a : g.h.game().take_announcements()) said.push_back(a.text);
    ASSERT_EQ(said.size(), 21u);
    EXPECT_EQ(said[0], "Ball 1 of 20: 1, hit on 2 cards: 1, 2");
    EXPECT_EQ(said[1], "Ball 2 of 20: 2, hit on card 1, 2 of 2");
    EXPECT_EQ(said[2], "Ball 3 of 20: 30, hit on card 2, 2 of 2");
    EXPECT_EQ(said[3], "Ball 4 of 20: 80");
    EXPECT_EQ(said[20], "Card 1, 2 of 2 hit, pays 15; card 2, 2 of 2 hit, pays 15; you win 30 credits. Credit 10027");
}

// Card 1 marked by touch, PICK ALL, START: every card of five spots, each
// its own numbers and paid by the paytable, the money adding up in the
// record and in the save.
TEST(MultiCardRoom, PickAllGivesEveryCardItsOwnPickOfAsManyNumbersAndStartPlaysThemAll) {
    Cards g;
    g.tap("BetMax");
    g.mark(1, {1, 2, 3, 4, 5});
    g.tap("PickAllButton");
    EXPECT_EQ(g.s().card, 0);
    ASSERT_EQ(cards_played(g.s()), static_cast<int>(g.s().cards.size()));
    for (const Card& c : g.s().cards) EXPECT_EQ(c.spots, 5);
    const double before = g.s().credit;
    g.tap("StartRoll");
    ASSERT_TRUE(g.settled());
    g.h.storage().flush();
    const std::vector<GameRecord> records = read_records(g.h.history());
    ASSERT_EQ(records.size(), 1u);
    const GameRecord& r = records[0];
    ASSERT_EQ(r.cards.size(), g.s().cards.size());
    std::array<bool, kNumbers + 1> drawn{};
    for (const int d : r.drawn) drawn[static_cast<std::size_t>(d)] = true;
    long long pay = 0;
    for (std::size_t i = 0; i < r.cards.size(); ++i) {
        const CardRecord& c = r.cards[i];
        EXPECT_EQ(c.marked, marked_numbers(g.s().cards[i]));
        ASSERT_EQ(c.marked.size(), 5u);
        int hits = 0;
        for (const int m : c.marked) hits += drawn[static_cast<std::size_t>(m)] ? 1 : 0;
        EXPECT_EQ(c.hits, hits);
        EXPECT_EQ(c.paid, pays(10, 5, hits));
        pay += c.paid;
    }
    EXPECT_EQ(r.paid, pay);
    EXPECT_EQ(r.money_before, before);
    const long long stake = 10LL * static_cast<long long>(r.cards.size()) * r.denom;
    EXPECT_EQ(to_cents(r.money_after), to_cents(before) + to_cents(r.top_up) - stake + pay * r.denom);
    EXPECT_EQ(to_cents(g.h.storage().read("fakemoney", "credit")), to_cents(r.money_after));
}

// COPY ALL gives every card the board card's marks; ERASE ALL empties them
// all, and neither works during a draw.
TEST(MultiCardRoom, CopyAllAndEraseAllWorkOnEveryCardBetweenDraws) {
    Cards g;
    g.tap("BetMax");
    g.mark(2, {7, 8, 9});
    g.tap("CopyAllButton");
    for (const Card& c : g.s().cards) EXPECT_EQ(marked_numbers(c), (std::vector<int>{7, 8, 9}));
    g.tap("StartRoll");
    EXPECT_EQ(g.frame_of("EraseAllButton"), 1);
    g.tap("EraseAllButton");
    EXPECT_EQ(cards_played(g.s()), static_cast<int>(g.s().cards.size()));
    ASSERT_TRUE(g.settled());
    g.tap("BetOne");
    EXPECT_EQ(g.frame_of("EraseAllButton"), 0);
    g.tap("EraseAllButton");
    EXPECT_EQ(cards_played(g.s()), 0);
    EXPECT_EQ(g.s().numberspicked, 0);
}

// Out and back in, ERASE ALL, three marks copied to every card, START and
// START again three frames later: every ball left drops at once, and the
// game settles as a draw that ran its course would, sounds and all.
TEST(MultiCardRoom, StartDuringADrawDropsEveryBallLeftAtOnce) {
    Cards g;
    g.tap("MultiCardBack");
    ASSERT_EQ(g.h.room().name(), "StatsRoom");
    g.tap("MultiCardButton");
    for (int f = 0; f < 10 && g.h.room().name() != "MultiCardRoom"; ++f) g.h.frames(1);
    ASSERT_EQ(g.h.room().name(), "MultiCardRoom");
    g.s().speedpick = 1;
    g.tap("BetMax");
    g.tap("EraseAllButton");
    g.mark(1, {10, 20, 30});
    g.tap("CopyAllButton");
    g.effects();
    g.tap("StartRoll");
    g.h.frames(2);
    EXPECT_EQ(g.frame_of("StartRoll"), 0);  // usable: it hurries the draw
    g.tap("StartRoll");
    int frames = 1;
    for (; frames < 30 && g.s().ispicking == 1; ++frames) g.h.frames(1);
    ASSERT_EQ(g.s().ispicking, 0) << "still drawing 30 frames after the second START";
    const std::vector<GameRecord> records = read_records(g.h.history());
    ASSERT_EQ(records.size(), 1u);
    const GameRecord& r = records[0];
    std::vector<int> sorted(r.drawn.begin(), r.drawn.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_GE(sorted.front(), 1);
    int hits = 0;
    for (const int k : {10, 20, 30}) hits += std::binary_search(sorted.begin(), sorted.end(), k) ? 1 : 0;
    ASSERT_EQ(r.cards.size(), g.s().cards.size());
    for (const CardRecord& c : r.cards) {
        EXPECT_EQ(c.marked, (std::vector<int>{10, 20, 30}));
        EXPECT_EQ(c.hits, hits);
        EXPECT_EQ(c.paid, pays(10, 3, hits));
    }
    EXPECT_EQ(r.paid, pays(10, 3, hits) * static_cast<long long>(r.cards.size()));
    int balls = 0, settle = 0;
    for (const std::string& e : g.effects()) {
        balls += e == "Ding" || e == "Dong" ? 1 : 0;
        settle += e == "Win" || e == "Lose" || e == "WinJackpot" ? 1 : 0;
    }
    EXPECT_EQ(balls, kBalls);
    EXPECT_EQ(settle, 1);
}

}  // namespace
}  // namespace ardessa::test
