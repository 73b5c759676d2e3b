// The multi-card screen's kept cards: their file's text read back as it was
// written, every kind of damage refused with a reason, and the rules that
// deal them again and take them from the screen.
#include "play/kept_cards.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/cards.hpp"
#include "play/entry_reset.hpp"

namespace ardessa::test {
namespace {

Card card_of(const std::vector<int>& numbers) {
    Card c;
    for (const int k : numbers) c.marks[static_cast<std::size_t>(k)] = 1;
    c.spots = static_cast<int>(numbers.size());
    return c;
}

KeptCards twenty() {
    KeptCards k;
    k.bet = 10;
    for (int i = 0; i < kMaxCards; ++i) {
        std::vector<int> marks;
        for (int j = 0; j < i % 11; ++j) marks.push_back(80 - 7 * j - i % 3);  // 0 to 10 marks
        k.cards.push_back(card_of(marks));
    }
    return k;
}

TEST(KeptCards, TheTextReadsBackAsTheCardsItWasWrittenFrom) {
    KeptCards one;
    one.bet = 1;
    one.cards = {card_of({1, 80})};
    KeptCards blank;
    blank.bet = 3;
    blank.cards = {Card{}, card_of({2, 3})};
    for (const KeptCards& k : {twenty(), one, blank}) {
        const std::string text = kept_cards_text(k);
        SCOPED_TRACE(text);
        std::string why;
        const std::optional<KeptCards> back = parse_kept_cards(text, why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, k);
        // As an editor on Windows would save it, with its byte order mark.
        std::string crlf = "\xEF\xBB\xBF";
        for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::optional<KeptCards> edited = parse_kept_cards(crlf, why);
        ASSERT_TRUE(edited) << why;
        EXPECT_EQ(*edited, k);
        EXPECT_LE(text.size(), kKeptCardsLargest);
    }
    EXPECT_EQ(kept_cards_text(one),
              "# The multi-card screen's cards as they were last left: the bet on each\n"
              "# card, in credits, and the numbers marked on each card.\n"
              "[cards]\nbet = 1\ncard1 = 1 80\n");
    // What a player may type by hand: any order, spaces and tabs, comments,
    // cards left out.
    std::string why;
    const auto typed = parse_kept_cards("; mine\n [ cards ]\n\tbet=4\ncard3 =  9\t2 \n# done\n", why);
    ASSERT_TRUE(typed) << why;
    EXPECT_EQ(typed->bet, 4);
    ASSERT_EQ(typed->cards.size(), 3u);
    EXPECT_EQ(typed->cards[0], Card{});
    EXPECT_EQ(typed->cards[2], card_of({2, 9}));
    // Empty cards at the end are as good as none.
    const auto tail = parse_kept_cards("[cards]\nbet = 4\ncard1 = 1\ncard2 =\ncard3 =\n", why);
    ASSERT_TRUE(tail) << why;
    EXPECT_EQ(tail->cards, std::vector<Card>{card_of({1})});
}

TEST(KeptCards, ADamagedOrAbsurdFileIsRefusedSayingWhy) {
    const std::string head = "[cards]\nbet = 2\n";
    std::string eleven = head + "card1 =";
    for (int k = 1; k <= 11; ++k) eleven += " " + std::to_string(k);
    std::string too_many = head;
    for (int i = 1; i <= 21; ++i) too_many += "card" + std::to_string(i) + " = 1 2\n";
    const struct Case {
        const char* what;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "no bet"},
        {"no bet", "[cards]\ncard1 = 1 2\n", "no bet"},
        {"bad syntax", head + "card1 1 2\n", "line 3: neither a key nor a section"},
        {"a key outside the section", "bet = 2\n[cards]\n", "line 1: a key before [cards]"},
        {"another section", head + "[window]\n", "line 3: a section other than [cards]"},
        {"an unclosed section", "[cards\nbet = 2\n", "line 1: a section other than [cards]"},
        {"the section twice", head + "[cards]\n", "line 3: [cards] twice"},
        {"an unknown key", head + "colour = 2\n", "line 3: an unknown key colour"},
        {"card0", head + "card0 = 1\n", "an unknown key card0"},
        {"card01", head + "card01 = 1\n", "an unknown key card01"},
        {"a number below 1", head + "card1 = 0 5\n", "card1 marks 0, not a number from 1 to 80"},
        {"a number above 80", head + "card2 = 5 81\n", "card2 marks 81, not a number from 1 to 80"},
        {"a negative number", head + "card1 = -5\n", "card1 marks -5"},
        {"a signed number", head + "card1 = +5\n", "card1 marks +5"},
        {"not a whole number", head + "card1 = 5.5\n", "card1 marks 5.5"},
        {"a word", head + "card1 = five\n", "card1 marks five"},
        {"a huge number", head + "card1 = 99999999999999999999\n", "card1 marks 99999999999999999999"},
        {"a repeated number", head + "card1 = 7 8 7\n", "card1 marks 7 twice"},
        {"more than ten marks", eleven + "\n", "card1 marks more than 10 numbers"},
        {"more than twenty cards", too_many, "line 23: more than 20 cards"},
        {"card99", head + "card99 = 1\n", "more than 20 cards"},
        {"a card twice", head + "card4 = 1\ncard4 = 2\n", "line 4: card4 twice"},
        {"the bet twice", head + "bet = 3\n", "line 3: bet twice"},
        {"a bet of 0", "[cards]\nbet = 0\n", "a bet that is not a whole number from 1 to 10"},
        {"a bet of 11", "[cards]\nbet = 11\n", "a bet that is not a whole number from 1 to 10"},
        {"a bet that is no number", "[cards]\nbet = x\n", "a bet that is not a whole number"},
        {"a bet in a fraction", "[cards]\nbet = 2.5\n", "a bet that is not a whole number"},
        {"huge", head + std::string(kKeptCardsLargest, '#'), "larger than 4096 bytes"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "bytes that are not text"},
        {"a NUL in a key's line", head + std::string("card1 = 1\0 2\n", 12), "bytes that are not text"},
        {"UTF-16", std::string("\xFF\xFE[\0c\0", 6), "bytes that are not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(parse_kept_cards(c.text, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(KeptCards, DealtAgainAsKeptAndTakenFromTheScreenOverWhatWasKept) {
    const KeptCards kept = twenty();
    GameState s;
    s.denom = 1;
    reset_on_entry(s);
    // Fewer cards dealt than kept: the first ones, card 1 on the board, the bet set.
    deal_kept_cards(s, 4, kept);
    ASSERT_EQ(s.cards.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(s.cards[i], kept.cards[i]) << "card " << i + 1;
    EXPECT_EQ(s.card, 0);
    EXPECT_EQ(s.bet, 10);
    EXPECT_EQ(board_marked_numbers(s), marked_numbers(kept.cards[0]));
    // The screen's cards as they are, unchanged: what was kept, every card of it.
    EXPECT_EQ(kept_cards_of(s, kept), kept);
    // A hit or a pay is no part of what is kept; a mark and the bet are.
    s.cards[1].hits = 3;
    s.cards[1].paid = 40;
    EXPECT_EQ(kept_cards_of(s, kept), kept);
    s.cards[2] = card_of({5, 6});
    s.bet = 2;
    KeptCards changed = kept;
    changed.cards[2] = card_of({5, 6});
    changed.bet = 2;
    EXPECT_EQ(kept_cards_of(s, kept), changed);
    // Leaving the screen clears the bet: the kept one stays.
    s.bet = 0;
    changed.bet = 10;
    EXPECT_EQ(kept_cards_of(s, kept), changed);
    // Emptied at the end: those cards are no longer kept.
    s.cards[3] = Card{};
    changed.cards[3] = Card{};
    EXPECT_EQ(kept_cards_of(s, kept), changed);
    s.cards = std::vector<Card>(4);
    EXPECT_EQ(kept_cards_of(s, KeptCards{}).cards, std::vector<Card>{});
    // More dealt than kept: the rest empty, and no bet from an empty keep.
    reset_on_entry(s);
    deal_kept_cards(s, 20, KeptCards{});
    EXPECT_EQ(s.cards, std::vector<Card>(20));
    EXPECT_EQ(s.bet, 0);
    EXPECT_TRUE(board_marked_numbers(s).empty());
}

}  // namespace
}  // namespace ardessa::test
