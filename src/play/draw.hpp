// START and the draw, as rules over the state and the generator. StartRoll
// holds the timing, the ball objects and the sounds; the fairness simulator
// plays the same rules without them.
#pragma once

#include <cstddef>
#include <iterator>

#include "play/top_up.hpp"
#include "state/game_state.hpp"
#include "state/money.hpp"
#include "state/rng.hpp"

namespace ardessa {

// START is refused: no bet, nothing to play (`playable`: the cards of two
// marks or more), or a draw running.
bool start_refused(const GameState& s, int playable);
// The classic screen's START: its board is its one card.
bool start_disabled(const GameState& s);

// Frames between two balls at the speed setting (one interval at speed 1
// for a value out of range).
int ball_interval(int speedpick);

// A game after the first of the visit begins from the last one's board:
// hits go back to marks, drawn numbers to blank, hit and paid to 0.
void reset_board_for_repeat(GameState& s);

// `credits` recomputed from `credit` at the visit's denomination.
inline void recompute_credits(GameState& s) { s.credits = credits_at(s.credit, s.denom2); }

// The stake of one game of `cards` cards at `bet` credits each, in cents.
inline long long stake_cents(const GameState& s, int cards = 1) { return cents_of_credits(s.bet, s.denom2) * cards; }

// The money at START: the top-up first when due (see top_up.hpp), then the
// stake of bet credits on each of `cards` cards; credits recomputed and the
// stake added to the session. Returns the top-up, in cents.
long long take_stake(GameState& s, int cards = 1);

// What an accepted START did, for the record of the game.
struct StartOutcome {
    bool further = false;     // a further game of the visit: its tube is due to be emptied
    double money_before = 0;  // dollars, before the top-up and the stake
    double top_up = 0;        // dollars added first (0 or 500)
};

// An accepted START, as it changes the state: the re-bet window closes, the
// board unlocks, a further game of the visit starts from the last one's
// board (see reset_board_for_repeat), the draw is under way and the stake
// of `cards` cards is taken.
StartOutcome start_game(GameState& s, int cards = 1);

// One choice of the draw (and of Quick Pick): a number from 1 to 80, every
// one equally likely. A recorded seed replays the same numbers everywhere.
inline int draw_number(Rng& rng) { return rng.keno_number(); }

// The drawn list emptied, and its set with it: every reset of the list goes
// through here.
inline void clear_drawn(GameState& s) {
    s.z.fill(0);
    s.drawn.clear();
}

enum class BallResult { Repeat, Hit, Miss };

// The draw step for ball place `marked` with the chosen number p: a number
// already drawn in this draw is a repeat (`same` 1) and changes nothing;
// otherwise it is stored (in the list and its set), the column toggles and
// the tile turns Hit or Drawn.
inline BallResult pick_ball(GameState& s, int p) {
    const int k = s.marked;
    if (k < 1 || k > kBalls || p < 1 || p > kNumbers) {
        s.same = 1;  // nothing to place; tried again like a repeat
        return BallResult::Repeat;
    }
    if (s.drawn.has(p)) {
        s.same = 1;
        return BallResult::Repeat;
    }
    s.z[static_cast<std::size_t>(k)] = p;
    s.drawn.add(p);
    s.leftside = s.leftside == 1 ? 0 : 1;
    // The tile changes by a look-up rather than branches (which numbers are
    // marked is as unpredictable as the draw): Blank turns Drawn, Marked
    // Hit, and Hit and Drawn stay.
    int& t = s.n[static_cast<std::size_t>(p)];
    const bool hit = t == Marked;
    static constexpr int kDrawnTile[] = {Drawn, Hit, Hit, Drawn};
    if (static_cast<unsigned>(t) < std::size(kDrawnTile)) t = kDrawnTile[t];
    s.hit += static_cast<int>(hit);
    s.tempsound = hit ? 1 : s.tempsound;
    return hit ? BallResult::Hit : BallResult::Miss;
}

enum class BallTick {
    Over,    // the tick after the twentieth ball: the board locks, settlement is due
    Repeat,  // the number was drawn before: the same place is tried again next frame
    Hit,     // ball `marked` drawn, a marked number
    Miss,    // ball `marked` drawn, an unmarked number
};

// One tick of the draw. The counter advances; past the twentieth ball it
// goes back to 0 and the board locks, and no number is chosen. Otherwise
// `next_number()` is drawn at that place; a repeat puts the counter back.
// The one-tick results `same` and `tempsound` are cleared again.
template <class NextNumber>
BallTick ball_tick(GameState& s, NextNumber&& next_number) {
    s.marked += 1;
    if (s.marked > kBalls) {
        s.marked = 0;
        s.gameover = 1;
        return BallTick::Over;
    }
    const BallResult r = pick_ball(s, next_number());
    if (r == BallResult::Repeat) {
        s.same = 0;
        s.marked -= 1;
        return BallTick::Repeat;
    }
    s.tempsound = 0;
    return r == BallResult::Hit ? BallTick::Hit : BallTick::Miss;
}

}  // namespace ardessa
