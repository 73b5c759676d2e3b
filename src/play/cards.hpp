// The cards of a game, as rules over the state. A game is a list of cards
// on one draw: the classic screen plays a list of one, the multi-card screen
// several. The board shows the card being marked (GameState::card), and the
// board's marking rules (play/board, play/quick_pick) write through to it,
// so a card is marked, erased and quick-picked exactly as the classic board
// is. START takes the stake of every played card (play/draw), one draw
// lights every card, and each card is paid and counted as a game of its
// spots (play/settlement).
#pragma once

#include <vector>

#include "play/draw.hpp"
#include "play/paytable.hpp"
#include "play/quick_pick.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// Entering the multi-card screen, after the entry reset: `count` blank
// cards (1 to kMaxCards), the first on the board.
void deal_cards(GameState& s, int count);

// The card on the board takes the board's marks; nothing without one.
void keep_board_card(GameState& s);

// Puts card `i` on the board: its marks, and while a draw's results are on
// view (a draw running, or settled and not left by START or a re-bet) the
// numbers drawn, as hits and drawn tiles. Its spots and hits become the
// board's. Nothing for a card that does not exist.
void select_card(GameState& s, int i);

// Whether a draw's results are on view (a draw running, or settled and not
// left by START or a re-bet), and whether number `k` was drawn in it.
bool draw_on_view(const GameState& s);
bool drawn_on_view(const GameState& s, int k);

// After a game of several cards a touch on a number or a card starts a new
// bet at the same bet per card (rebet_same), no BET ONE needed: the board
// opens and shows the card on it without the draw. False, and nothing done,
// outside the re-bet window or with one card.
bool reopen_cards(GameState& s);
// Whether such a touch would now start one.
bool cards_reopen(const GameState& s);

// The numbers the board marks, ascending (a card's: marked_numbers).
std::vector<int> board_marked_numbers(const GameState& s);

// The card tools, while the board is open to marking (play/board's
// board_locked) and the game has several cards.
bool card_tools_enabled(const GameState& s);

// PICK ALL: every other card gets as many marks as the card on the board,
// each by a Quick Pick of its own (numbers from `next`, as QUICK PICK
// draws them); the card on the board stays as it is, and on the board.
template <class NextNumber>
void pick_all(GameState& s, NextNumber&& next) {
    if (!card_tools_enabled(s)) return;
    const int on_board = s.card;
    const int spots = s.cards[static_cast<std::size_t>(on_board)].spots;
    for (int i = 0; i < static_cast<int>(s.cards.size()); ++i) {
        if (i == on_board) continue;
        select_card(s, i);
        s.numberspicked = spots;  // Quick Pick places as many as are marked, the card cleared first
        ShuffleList list{};
        begin_quick_pick(s, list);
        while (quick_pick_tick(s, list, next) != PickTick::Done) {
        }
    }
    select_card(s, on_board);
}

// COPY ALL: every card gets the marks of the card on the board.
void copy_all(GameState& s);

// ERASE ALL: every card emptied, the board with them.
void erase_all(GameState& s);

// The stake of a game of every played card, in credits.
inline long long cards_stake_credits(const GameState& s) { return stake_credits(s.bet, cards_played(s)); }

// Ball `p` has been drawn: every card that holds it counts a hit. True when
// a played card holds it: the ball falls in the hit look, with the hit sound.
bool ball_on_cards(GameState& s, int p);

// The game just settled, of every played card: whether a card hit the
// jackpot, and whether the whole game is a big win (its pay against its
// stake, as one card's pay against its bet) or returned no more than it staked.
bool cards_hit_jackpot(const GameState& s);
bool cards_big_win(const GameState& s);
bool cards_returned_no_more_than_stake(const GameState& s);

}  // namespace ardessa
