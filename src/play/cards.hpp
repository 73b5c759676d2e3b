// Several cards on one draw, as rules over the state. The board shows the
// card being marked (GameState::card), and the board's marking rules
// (play/board, play/quick_pick) write through to it, so a card is marked,
// erased and quick-picked exactly as the classic board is. START takes the
// stake of every played card, one draw lights every card, and each card is
// paid and counted as a classic game of its spots.
#pragma once

#include <vector>

#include "play/draw.hpp"
#include "play/paytable.hpp"
#include "state/game_state.hpp"
#include "state/save_key.hpp"

namespace ardessa {

// Whether the state plays several cards (the multi-card screen).
inline bool plays_cards(const GameState& s) { return !s.cards.empty(); }

// Entering the multi-card screen, after the entry reset: `count` blank
// cards (at most kMaxCards), the first on the board.
void deal_cards(GameState& s, int count);

// The card on the board takes the board's marks; nothing without cards.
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

// A card of fewer than two marks is not played.
inline bool card_played(const Card& c) { return c.spots >= kMinSpots; }
int cards_played(const GameState& s);

// START with cards: refused without a bet, a played card, or during a draw.
inline bool cards_start_disabled(const GameState& s) { return start_refused(s, cards_played(s)); }

// The stake of a game of every played card, in credits and in cents.
inline long long cards_stake_credits(const GameState& s) { return static_cast<long long>(s.bet) * cards_played(s); }

// An accepted START of the cards: their hits and pays go back to 0, then
// START as the classic screen does it (start_game) with the stake of every
// played card.
StartOutcome start_cards_game(GameState& s);

// Ball `p` has been drawn: every card that holds it counts a hit. True when
// a played card holds it: the ball falls in the hit look, with the hit sound.
bool ball_on_cards(GameState& s, int p);

struct CardsOutcome {
    bool win = false;  // a card paid
    SettleSound sound = SettleSound::Lose;
    // The keys of the one write group of every card's settlement, in the
    // order a run of classic games would first have written them.
    std::vector<SaveKey> keys;
};

// Settles every played card (settle_card), in order: each is paid and
// counted as a classic game of its spots; `paid` becomes their sum. The
// sound is the jackpot's when a card hit one, else the win's when a card
// paid.
CardsOutcome settle_cards(GameState& s);

// The game just settled, of every played card: whether a card hit the
// jackpot, and whether the whole game is a big win (its pay against its
// stake, as one card's pay against its bet) or returned no more than it staked.
bool cards_hit_jackpot(const GameState& s);
bool cards_big_win(const GameState& s);
bool cards_returned_no_more_than_stake(const GameState& s);

}  // namespace ardessa
