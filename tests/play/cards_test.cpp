// Several cards on one draw, as rules: the board marks the card on it, the
// stake is every played card's, one draw lights every card, each card is
// paid and counted exactly as a classic game of its spots, and the record of
// such a game reads back, plays forward and rejects what no game could leave.
#include "play/cards.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "play/autoplay.hpp"
#include "play/board.hpp"
#include "play/entry_reset.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "play/quick_pick.hpp"
#include "play/roll_forward.hpp"
#include "play/settlement.hpp"
#include "state/save_file.hpp"

namespace ardessa {
namespace {

// The multi-card screen just entered, with a bet and money to spare.
GameState table(int cards = 4, int bet = 1, double money = 100) {
    GameState s;
    s.denom = 1;
    s.credit = money;
    reset_on_entry(s);
    deal_cards(s, cards);
    s.bet = bet;
    return s;
}

void mark_card(GameState& s, int card, std::initializer_list<int> numbers) {
    select_card(s, card);
    for (const int k : numbers) ASSERT_EQ(touch_tile(s, k), TileTouch::Marked) << k;
}

// The whole draw of `drawn` (twenty numbers, or fewer and then 80 down).
void draw(GameState& s, std::vector<int> drawn) {
    for (int p = 80; drawn.size() < kBalls; --p)
        if (std::find(drawn.begin(), drawn.end(), p) == drawn.end()) drawn.push_back(p);
    for (const int p : drawn) {
        s.marked += 1;
        ASSERT_NE(pick_ball(s, p), BallResult::Repeat) << p;
        ball_on_cards(s, p);
    }
    s.marked = 0;
    s.gameover = 1;
}

std::vector<int> marks_of(const Card& c) {
    std::vector<int> out;
    for (int k = 1; k <= kNumbers; ++k)
        if (c.holds(k)) out.push_back(k);
    return out;
}

TEST(Cards, TheBoardMarksTheCardOnItAndShowsEachCardInTurn) {
    GameState s = table();
    mark_card(s, 0, {1, 2, 3});
    mark_card(s, 2, {3, 40});
    EXPECT_EQ(marks_of(s.cards[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(marks_of(s.cards[2]), (std::vector<int>{3, 40}));
    EXPECT_EQ(s.cards[1].spots, 0);
    // The board is card 3's alone.
    EXPECT_EQ(s.numberspicked, 2);
    EXPECT_EQ(s.n[1], Blank);
    EXPECT_EQ(s.n[3], Marked);
    select_card(s, 0);
    EXPECT_EQ(s.numberspicked, 3);
    EXPECT_EQ(s.n[40], Blank);
    EXPECT_EQ(count_marked(s), 3);
    // Unmarking and Erase write through too.
    EXPECT_EQ(touch_tile(s, 2), TileTouch::Unmarked);
    EXPECT_EQ(marks_of(s.cards[0]), (std::vector<int>{1, 3}));
    erase_board(s);
    EXPECT_EQ(s.cards[0].spots, 0);
    EXPECT_EQ(s.cards[2].spots, 2);
    // Ten at most on each card, as on the classic board.
    mark_card(s, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(touch_tile(s, 11), TileTouch::Unchanged);
    EXPECT_EQ(s.cards[1].spots, 10);
}

TEST(Cards, QuickPickReplacesTheMarksOfTheCardOnTheBoardOnly) {
    GameState s = table();
    mark_card(s, 0, {1, 2});
    mark_card(s, 1, {5, 6, 7});
    ShuffleList list{};
    begin_quick_pick(s, list);
    int next = 60;
    while (quick_pick_tick(s, list, [&] { return next++; }) != PickTick::Done) {
    }
    EXPECT_EQ(marks_of(s.cards[1]), (std::vector<int>{60, 61, 62}));
    EXPECT_EQ(marks_of(s.cards[0]), (std::vector<int>{1, 2}));
}

TEST(Cards, StartTakesTheStakeOfEveryPlayedCardAndTopsUpBelowIt) {
    struct Case {
        const char* name;
        int bet;
        int denom_cents;
        double money;
        std::vector<std::vector<int>> cards;  // the marks of each card
        long long stake_cents;
        double top_up;
    } cases[] = {
        {"four cards at a credit", 1, 1, 100, {{1, 2}, {3, 4, 5}, {6, 7}, {8, 9}}, 4, 0},
        {"a card of one mark is not played", 2, 5, 100, {{1, 2}, {3}, {}, {8, 9, 10}}, 20, 0},
        // Four cards at ten $1 credits cost $40: $30 is above $20 but short of it.
        {"short of the stake", 10, 100, 30, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 4000, 500},
        {"just the stake", 10, 100, 40, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 4000, 0},
        {"below $20", 1, 1, 19.99, {{1, 2}}, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState s = table(4, c.bet, c.money);
        s.denom2 = from_cents(c.denom_cents);
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            select_card(s, static_cast<int>(i));
            for (const int k : c.cards[i]) touch_tile(s, k);
        }
        EXPECT_FALSE(start_disabled(s));
        const StartOutcome start = start_game(s);
        EXPECT_EQ(start.top_up, c.top_up);
        EXPECT_EQ(to_cents(s.credit), to_cents(c.money) + to_cents(c.top_up) - c.stake_cents);
        EXPECT_GE(s.credit, 0);
        EXPECT_EQ(s.ispicking, 1);
        EXPECT_TRUE(start_disabled(s));  // a draw is running
    }
}

TEST(Cards, StartNeedsABetAndAPlayedCard) {
    GameState s = table(4, 0);
    mark_card(s, 0, {});
    s.bet = 1;
    mark_card(s, 3, {7});
    EXPECT_TRUE(start_disabled(s));  // one mark is no card to play
    touch_tile(s, 8);
    EXPECT_FALSE(start_disabled(s));
    s.bet = 0;
    EXPECT_TRUE(start_disabled(s));
}

TEST(Cards, OneDrawLightsEveryCardThatHoldsTheBall) {
    GameState s = table();
    mark_card(s, 0, {1, 2, 3});
    mark_card(s, 1, {3, 4});
    mark_card(s, 2, {5});  // not played
    mark_card(s, 3, {6, 7});
    select_card(s, 1);
    start_game(s);
    s.marked = 1;
    ASSERT_EQ(pick_ball(s, 3), BallResult::Hit);
    EXPECT_TRUE(ball_on_cards(s, 3));
    EXPECT_FALSE(ball_on_cards(s, 5));  // only the card that is not played holds it
    EXPECT_FALSE(ball_on_cards(s, 50));
    EXPECT_EQ(s.cards[0].hits, 1);
    EXPECT_EQ(s.cards[1].hits, 1);
    EXPECT_EQ(s.cards[2].hits, 1);
    EXPECT_EQ(s.cards[3].hits, 0);
    // A card put on the board during the draw shows it: its hits and the drawn numbers.
    select_card(s, 0);
    EXPECT_EQ(s.n[3], Hit);
    EXPECT_EQ(s.n[1], Marked);
    EXPECT_EQ(s.hit, 1);
    EXPECT_EQ(s.numberspicked, 3);
}

TEST(Cards, EachCardIsPaidAndCountedAsAClassicGameOfItsSpots) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> cards;
        std::vector<int> drawn;
    } cases[] = {
        {"four cards, one paying", {{1, 2}, {3, 4, 5}, {6, 7, 8, 9}, {10, 11}}, {1, 2, 3}},
        {"overlapping tens", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}}, {1, 2, 3, 4, 5, 6}},
        {"nothing hit", {{1, 2}, {3, 4}}, {}},
        {"a jackpot and a loss", {{1, 2, 3, 4, 5, 6}, {40, 41}}, {1, 2, 3, 4, 5, 6}},
        {"ten spots with four hits", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12}}, {1, 2, 3, 4, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState s = table(static_cast<int>(c.cards.size()), 3, 200);
        s.denom2 = 0.05;
        s.wins = 7;
        s.bestwin = 0.6;
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            select_card(s, static_cast<int>(i));
            for (const int k : c.cards[i]) touch_tile(s, k);
        }
        // The same cards as classic games of the same draw, one after another.
        GameState classic = s;
        start_game(s);
        draw(s, c.drawn);
        const GameOutcome out = settle_game(s);

        long long paid = 0;
        std::vector<SaveKey> keys;
        bool win = false;
        for (const auto& marks : c.cards) {
            classic.cards.assign(1, Card{});
            Card& card = classic.cards[0];
            for (const int k : marks) card.marks[static_cast<std::size_t>(k)] = 1;
            card.spots = static_cast<int>(marks.size());
            take_stake(classic);
            for (int b = 1; b <= kBalls; ++b) card.hits += card.holds(s.z[static_cast<std::size_t>(b)]) ? 1 : 0;
            const GameOutcome one = settle_game(classic);
            merge_keys(keys, one.keys);
            paid += classic.paid;
            win = win || one.win;
        }
        // Money and every statistic the save holds, key by key.
        for (const SaveKey k : all_save_keys()) EXPECT_EQ(stored_value(s, k), stored_value(classic, k)) << key_name(k);
        EXPECT_EQ(s.paid, paid);
        EXPECT_EQ(out.win, win);
        EXPECT_EQ(out.keys, keys);
    }
}

TEST(Cards, TheSoundAndTheShowFollowTheWholeGame) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> cards;
        std::vector<int> drawn;
        SettleSound sound;
        bool jackpot, big, no_more_than_stake;
    } cases[] = {
        {"all lose", {{1, 2}, {3, 4}}, {}, SettleSound::Lose, false, false, true},
        // 7 spots, 3 hits pays 1: the stake of one card back, of two cards less.
        {"a 1x pay on two cards", {{1, 2, 3, 4, 5, 6, 7}, {30, 31}}, {1, 2, 3}, SettleSound::Win, false, false, true},
        {"a 1x pay on one card", {{1, 2, 3, 4, 5, 6, 7}}, {1, 2, 3}, SettleSound::Win, false, false, true},
        {"2 of 2 pays 15 on four cards", {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {1, 2}, SettleSound::Win, false, false, false},
        // 8 of 8 pays 10000: a jackpot, and far past 100 times the stake.
        {"a jackpot", {{1, 2, 3, 4, 5, 6, 7, 8}, {30, 31}}, {1, 2, 3, 4, 5, 6, 7, 8}, SettleSound::WinJackpot, true,
         true, false},
        // 4 of 4 pays 100: a big win for one card, not for four.
        {"100 on one card", {{1, 2, 3, 4}}, {1, 2, 3, 4}, SettleSound::Win, false, true, false},
        {"100 on four cards", {{1, 2, 3, 4}, {30, 31}, {32, 33}, {34, 35}}, {1, 2, 3, 4}, SettleSound::Win, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState s = table(static_cast<int>(c.cards.size()), 2);
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            select_card(s, static_cast<int>(i));
            for (const int k : c.cards[i]) touch_tile(s, k);
        }
        start_game(s);
        draw(s, c.drawn);
        EXPECT_EQ(settle_game(s).sound, c.sound);
        EXPECT_EQ(cards_hit_jackpot(s), c.jackpot);
        EXPECT_EQ(cards_big_win(s), c.big);
        EXPECT_EQ(cards_returned_no_more_than_stake(s), c.no_more_than_stake);
        EXPECT_EQ(stops_autoplay(s), c.jackpot || c.big);  // autoplay stops where the big shows come
    }
}

TEST(Cards, ACardPutOnTheBoardAfterARebetShowsItsMarksAlone) {
    GameState s = table();
    mark_card(s, 0, {1, 2});
    mark_card(s, 1, {3, 4});
    start_game(s);
    draw(s, {1, 3, 50});
    settle_game(s);
    close_game(s);
    select_card(s, 0);  // the draw is still on view
    EXPECT_EQ(s.n[1], Hit);
    EXPECT_EQ(s.n[50], Drawn);
    EXPECT_EQ(s.cards[0].paid, 0);
    s.rebet_window = false;  // a re-bet: the board unlocks
    s.gameover = 0;
    select_card(s, 1);
    EXPECT_EQ(s.n[3], Marked);
    EXPECT_EQ(s.n[50], Blank);
}

// A game of three cards as the record of games holds it.
GameRecord cards_record() {
    GameState s = table(4, 2, 30);
    s.denom2 = 0.25;
    mark_card(s, 0, {1, 2, 3, 4, 5, 6, 7});
    mark_card(s, 1, {2, 60});
    mark_card(s, 3, {10, 11, 12});
    s.wins = 10;
    s.losses = 5;
    const StartOutcome start = start_game(s);
    std::vector<int> drawn = {1, 2, 3, 60, 10};
    draw(s, drawn);
    settle_game(s);
    return record_of_settled_game(s, start.money_before, start.top_up, 1798070000);
}

TEST(CardsRecord, AGameOfCardsIsOneRecordOfItsPlayedCards) {
    const GameRecord r = cards_record();
    ASSERT_EQ(r.cards.size(), 3U);
    EXPECT_TRUE(r.marked.empty());
    EXPECT_EQ(r.cards[0].marked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(r.cards[0].hits, 3);
    EXPECT_EQ(r.cards[0].multiplier, 1);
    EXPECT_EQ(r.cards[0].paid, 2);
    EXPECT_EQ(r.cards[1].multiplier, 15);
    EXPECT_EQ(r.cards[1].paid, 30);
    EXPECT_EQ(r.cards[2].hits, 1);
    EXPECT_EQ(r.cards[2].paid, 0);
    EXPECT_EQ(r.paid, 32);
    EXPECT_EQ(r.seq, 18);  // the save counts each card as a game
    EXPECT_EQ(games_in(r), 3);
    EXPECT_EQ(r.money_before, 30);
    EXPECT_EQ(r.top_up, 0);
    EXPECT_EQ(to_cents(r.money_after), 3000 - 3 * 50 + 32 * 25);

    const std::string line = record_json(r);
    EXPECT_NE(line.find("\"cards\":[{\"marked\":[1,2,3,4,5,6,7],\"spots\":7,\"hits\":3,\"multiplier\":1,\"paid\":2},"),
              std::string::npos)
        << line;
    for (const char* classic_only : {"\"marked\":[1,2,3,4,5,6,7],\"drawn\"", ",\"hits\":", ",\"spots\":"})
        EXPECT_EQ(line.find(std::string("{\"seq\":18") + classic_only), std::string::npos);
    EXPECT_EQ(parse_record(line), r);
}

TEST(CardsRecord, ADamagedRecordOfCardsIsLeftOut) {
    const std::string good = record_json(cards_record());
    ASSERT_TRUE(parse_record(good));
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const std::string card = "{\"marked\":[10,11,12],\"spots\":3,\"hits\":1,\"multiplier\":0,\"paid\":0}";
    const std::string cases[] = {
        edited("\"multiplier\":15,\"paid\":30", "\"multiplier\":15,\"paid\":31"),  // not what the card pays
        edited("\"spots\":2,\"hits\":2", "\"spots\":2,\"hits\":1"),                 // not what the draw gives
        edited("\"spots\":7", "\"spots\":6"),                                       // spots unlike the marks
        edited("[2,60]", "[60,2]"),                                                 // marks out of order
        edited("[2,60]", "[60]"),                                                   // one mark is no card
        edited("\"cards\":[", "\"marked\":[1,2],\"cards\":["),                      // both kinds at once
        edited("\"cards\":[{", "\"cards\":[]"),                                     // no card at all
        edited(card, card + "," + card + "," + card),                               // five cards
        edited(card, "{\"marked\":[10,11,12],\"spots\":3,\"hits\":1,\"multiplier\":0,\"paid\":0,\"x\":[{}]}"),
        edited("\"money_after\":", "\"money_after\":1"),                            // the money does not add up
    };
    for (const std::string& line : cases) EXPECT_FALSE(parse_record(line)) << line;
}

// A card paid other than its bet times the paytable's multiplier makes the
// record damaged, even with the game's pay and money made to add up with it.
TEST(CardsRecord, ACardPaidOtherThanThePaytableIsLeftOutThoughTheMoneyAddsUp) {
    const GameRecord good = cards_record();
    ASSERT_EQ(good.cards[1].paid, 30);  // 2 of 2 spots at 15 times a bet of 2
    for (const auto& [multiplier, paid] : {std::pair{15, 31LL}, std::pair{16, 32LL}, std::pair{0, 0LL}}) {
        GameRecord r = good;
        r.cards[1].multiplier = multiplier;
        r.cards[1].paid = paid;
        r.paid = good.paid - good.cards[1].paid + paid;
        r.money_after = from_cents(to_cents(r.money_before) + to_cents(r.top_up) - stake_cents(r) + r.paid * r.denom);
        EXPECT_FALSE(parse_record(record_json(r))) << record_json(r);
    }
}

TEST(CardsRecord, TheJournalPlaysAGameOfCardsForward) {
    GameState s = table(4, 2, 30);
    s.denom2 = 0.25;
    s.wins = 10;
    s.losses = 5;
    s.credit = 30;
    GameState saved = s;
    saved.cards.clear();
    const GameRecord r = cards_record();
    GameState played = s;
    {
        mark_card(played, 0, {1, 2, 3, 4, 5, 6, 7});
        mark_card(played, 1, {2, 60});
        mark_card(played, 3, {10, 11, 12});
        start_game(played);
        draw(played, {1, 2, 3, 60, 10});
        settle_game(played);
    }
    const RollForward done = roll_forward(saved, std::vector<GameRecord>{r});
    EXPECT_EQ(done.games, 1) << done.left_alone;
    EXPECT_EQ(saved.credit, played.credit);
    EXPECT_EQ(saved.wins, played.wins);
    EXPECT_EQ(saved.losses, played.losses);
    EXPECT_EQ(saved.overall, played.overall);
    EXPECT_EQ(saved.ball7, played.ball7);
    EXPECT_EQ(saved.ball2, played.ball2);
    EXPECT_EQ(saved.ball3, played.ball3);
    EXPECT_TRUE(saved.cards.empty());
    // A save that already counts it leaves it alone; one that counts a card fewer does not follow.
    EXPECT_EQ(roll_forward(saved, std::vector<GameRecord>{r}).games, 0);
    GameState short_one = s;
    short_one.cards.clear();
    short_one.losses = 6;
    EXPECT_EQ(roll_forward(short_one, std::vector<GameRecord>{r}).games, 0);
}

// The card tools: PICK ALL gives every other card as many marks as the card
// on the board, each its own pick; COPY ALL gives every card its marks; ERASE
// ALL empties them all. None works while the board is locked.
TEST(Cards, PickAllCopyAllAndEraseAllWorkOnEveryCard) {
    GameState s = table(kMaxCards);
    mark_card(s, 2, {5, 16, 27, 38, 49});
    Rng rng(11);
    pick_all(s, [&] { return draw_number(rng); });
    EXPECT_EQ(s.card, 2);
    EXPECT_EQ(board_marked_numbers(s), (std::vector<int>{5, 16, 27, 38, 49}));
    EXPECT_EQ(cards_played(s), kMaxCards);
    int differ = 0;
    for (const Card& c : s.cards) {
        EXPECT_EQ(c.spots, 5);
        EXPECT_EQ(static_cast<int>(marked_numbers(c).size()), 5);
        differ += c.marks != s.cards[2].marks ? 1 : 0;
    }
    EXPECT_GE(differ, kMaxCards - 2);  // each its own pick

    select_card(s, 7);
    erase_board(s);
    for (const int k : {3, 4, 60}) touch_tile(s, k);
    copy_all(s);
    for (const Card& c : s.cards) EXPECT_EQ(marked_numbers(c), (std::vector<int>{3, 4, 60}));
    EXPECT_EQ(cards_stake_credits(s), kMaxCards);

    GameState locked = s;
    locked.ispicking = 1;
    erase_all(locked);
    EXPECT_EQ(locked.cards, s.cards);

    erase_all(s);
    EXPECT_EQ(cards_played(s), 0);
    EXPECT_TRUE(board_marked_numbers(s).empty());
    EXPECT_EQ(s.numberspicked, 0);

    GameState one = table(1);
    mark_card(one, 0, {1, 2});
    copy_all(one);
    erase_all(one);
    EXPECT_EQ(marked_numbers(one.cards[0]), (std::vector<int>{1, 2}));  // no card tools for one card
}

}  // namespace
}  // namespace ardessa
