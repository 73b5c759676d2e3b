/*
 * Moves marks between the one visible board and the list of cards, and judges a game over that
 * whole list. keep_board_card copies board to card and select_card copies card to board, so the
 * board's marks must be kept before another card is selected. Drawn numbers live only in the
 * board's tiles, which is why select_card carries them over from card to card.
 */
#include "play/cards.hpp"

#include <algorithm>

#include "play/betting.hpp"
#include "play/board.hpp"

namespace ardessa {

// The board is locked while a draw is on view, so its hit and drawn tiles
// are the draw's.
bool draw_on_view(const GameState& s) { return s.ispicking == 1 || s.gameover == 1; }

bool drawn_on_view(const GameState& s, int k) {
    if (k < 1 || k > kNumbers || !draw_on_view(s)) return false;
    const int t = s.n[static_cast<std::size_t>(k)];
    return t == Hit || t == Drawn;
}

bool cards_reopen(const GameState& s) { return s.cards.size() > 1 && s.rebet_window && s.bet > 0; }

bool reopen_cards(GameState& s) {
    // The re-bet comes first: it sets gameover to 0, so select_card no longer sees a draw on view
    // and paints marks and blanks only.
    if (!cards_reopen(s) || !rebet_same(s)) return false;
    select_card(s, s.card);
    return true;
}

void deal_cards(GameState& s, int count) {
    // A count of 0 or less still deals one card, so card 0 exists.
    s.cards.assign(static_cast<std::size_t>(std::clamp(count, 1, kMaxCards)), Card{});
    s.card = 0;
}

void keep_board_card(GameState& s) {
    if (s.card < 0 || s.card >= static_cast<int>(s.cards.size())) return;
    Card& c = s.cards[static_cast<std::size_t>(s.card)];
    int spots = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        const bool marked = tile_marked(s.n[static_cast<std::size_t>(k)]);
        c.marks[static_cast<std::size_t>(k)] = marked ? 1 : 0;
        spots += marked ? 1 : 0;
    }
    // Counted afresh from the tiles rather than taken from numberspicked, so spots and marks
    // agree.
    c.spots = spots;
}

void select_card(GameState& s, int i) {
    if (i < 0 || i >= static_cast<int>(s.cards.size())) return;
    const Card& c = s.cards[static_cast<std::size_t>(i)];
    for (int k = 1; k <= kNumbers; ++k) {
        // Read before the tile is overwritten, since the answer comes from that same tile. A Hit
        // tile the new card does not hold becomes Drawn, and a Drawn one it holds becomes Hit.
        const bool drawn = drawn_on_view(s, k);
        int& t = s.n[static_cast<std::size_t>(k)];
        t = c.holds(k) ? (drawn ? Hit : Marked) : (drawn ? Drawn : Blank);
    }
    s.card = i;
    s.numberspicked = c.spots;
    s.hit = c.hits;
}

std::vector<int> board_marked_numbers(const GameState& s) {
    std::vector<int> out;
    for (int k = 1; k <= kNumbers; ++k)
        if (tile_marked(s.n[static_cast<std::size_t>(k)])) out.push_back(k);
    return out;
}

bool card_tools_enabled(const GameState& s) {
    return s.cards.size() > 1 && s.card >= 0 && s.card < static_cast<int>(s.cards.size()) && !board_locked(s);
}

void copy_all(GameState& s) {
    if (!card_tools_enabled(s)) return;
    const Card& on_board = s.cards[static_cast<std::size_t>(s.card)];
    // Only marks and spots are carried over; the other fields keep a new Card's defaults. A
    // separate object is needed because assign overwrites the card that on_board refers to.
    Card copy;
    copy.marks = on_board.marks;
    copy.spots = on_board.spots;
    s.cards.assign(s.cards.size(), copy);
}

void erase_all(GameState& s) {
    if (!card_tools_enabled(s)) return;
    s.cards.assign(s.cards.size(), Card{});
    erase_board(s);
}

bool ball_on_cards(GameState& s, int p) {
    bool lit = false;
    for (Card& c : s.cards) {
        if (!c.holds(p)) continue;
        // Counted for a card too small to be played as well; only a played card lights the ball.
        // The loop goes on after a match because later cards need their hits too.
        ++c.hits;
        lit = lit || card_played(c);
    }
    return lit;
}

bool cards_hit_jackpot(const GameState& s) {
    return std::any_of(s.cards.begin(), s.cards.end(),
                       [](const Card& c) { return card_played(c) && is_jackpot(c.spots, c.hits); });
}

bool cards_big_win(const GameState& s) { return is_big_win(static_cast<int>(cards_stake_credits(s)), s.paid); }

bool cards_returned_no_more_than_stake(const GameState& s) {
    return returns_no_more_than_stake(s.paid, cards_stake_credits(s));
}

}  // namespace ardessa
