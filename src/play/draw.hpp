// START and the draw, as rules over the state and the generator. StartRoll
// holds the timing, the ball objects and the sounds; the fairness simulator
// plays the same rules without them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/vector_code.hpp"
#include "play/paytable.hpp"
#include "play/top_up.hpp"
#include "state/game_state.hpp"
#include "state/money.hpp"
#include "state/rng.hpp"

namespace ardessa {

// A card of fewer than two marks is not played.
inline bool card_played(const Card& c) { return c.spots >= kMinSpots; }
// The cards of the game that are played.
int cards_played(const GameState& s);

// START is refused: no bet, nothing to play (`playable`: the cards of two
// marks or more), or a draw running.
bool start_refused(const GameState& s, int playable);
// START of the game's cards is refused.
inline bool start_disabled(const GameState& s) { return start_refused(s, cards_played(s)); }

// Seconds between two balls at the speed setting (speed 1's for a value
// out of range).
double ball_interval_seconds(int speedpick);

// A game after the first of the visit begins from the last one's board:
// hits go back to marks, drawn numbers to blank, hit and paid to 0.
void reset_board_for_repeat(GameState& s);

// `credits` recomputed from `credit` at the visit's denomination.
inline void recompute_credits(GameState& s) { s.credits = credits_at(s.credit, s.denom2); }

// The stake of one game of `cards` cards at `bet` credits each, in cents.
inline long long stake_cents(const GameState& s, int cards = 1) {
    return cents_of_credits(stake_credits(s.bet, cards), s.denom2);
}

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

// An accepted START, as it changes the state: the card on the board takes
// the board's marks and every card's hits and pay go back to 0, the re-bet
// window closes, the board unlocks, a further game of the visit starts from
// the last one's board (see reset_board_for_repeat), the draw is under way
// and the stake of every played card is taken.
StartOutcome start_game(GameState& s);

// One choice of the draw (and of Quick Pick): a number from 1 to 80, every
// one equally likely. A recorded seed replays the same numbers everywhere.
inline int draw_number(Rng& rng) { return rng.keno_number(); }

// The drawn list emptied, and its set with it: every reset of the list goes
// through here.
inline void clear_drawn(GameState& s) {
    clear_plainly(s.z.data(), sizeof s.z);
    s.drawn.clear();
}

enum class BallResult { Repeat, Hit, Miss };

// The tile of a number the draw has just chosen: Blank turns Drawn, Marked
// Hit, and Hit and Drawn (a repeat's) stay. True for a marked number: a hit.
// By a look-up rather than branches: which numbers are marked is as
// unpredictable as the draw.
inline bool draw_tile(int& t) {
    const bool hit = t == Marked;
    static constexpr int kDrawnTile[] = {Drawn, Hit, Hit, Drawn};
    if (static_cast<unsigned>(t) < std::size(kDrawnTile)) t = kDrawnTile[t];
    return hit;
}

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
    const bool hit = draw_tile(s.n[static_cast<std::size_t>(p)]);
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

namespace detail {

// draw_all's loop; with `kCountNumbers`, the numbers that came up are
// counted into `numbers` too.
template <bool kCountNumbers>
void draw_loop(GameState& s, Rng& rng, int& marked, int& numbers) {
    int hit = s.hit;
    int count = 0;
    // The list place the next number goes to, moved on by a new one only.
    int* slot = s.z.data() + marked + 1;
    int* const end = s.z.data() + kBalls + 1;
    int* const tiles = s.n.data();
    std::uint8_t* const up = s.drawn.bytes();
    // Slot 0 of the set stands for a byte drawn again: up, like a repeat.
    up[0] = 1;
    rng.keno_bytes([&](int p) {
        int fresh = 1 - up[p];
        // Whether the number is new is as unpredictable as the draw: hidden
        // from the optimiser, which would branch on it. The tile changes by
        // a mask for the same reason.
        __asm__("" : "+r"(fresh));
        up[p] = 1;
        *slot = p;
        int& t = tiles[p];
        const int before = t;
        hit += static_cast<int>(before == Marked) & fresh;
        t = before ^ (3 & -(static_cast<int>(static_cast<unsigned>(before) < 2) & fresh));
        if constexpr (kCountNumbers) count += static_cast<int>(p != 0);
        slot += fresh;
        return slot != end;
    });
    up[0] = 0;
    s.hit = hit;
    marked = static_cast<int>(slot - s.z.data()) - 1;
    numbers = count;
}

}  // namespace detail

// ball_tick again and again until it says Over, with numbers drawn from
// `rng`, at once: the same bytes read and the same state afterwards, field
// for field (what the fairness simulator plays, billions of times), for a
// draw from 0 to kBalls balls in (a count below 0, on which the ticks would
// never end, ends it at once). Neither a repeat nor a byte drawn again is
// a branch here: their tile is left as it is (a drawn tile stays, as
// draw_tile has it), and the list place they fill is filled again by the
// next number, so everything but the count is written either way.
inline void draw_all(GameState& s, Rng& rng) {
    const int first = s.marked;
    if (first < 0 || first >= kBalls) {
        s.marked = 0;
        s.gameover = 1;
        return;
    }
    int marked = first;
    int numbers = 0;
    // A repeat leaves `same` 0, which only matters when it was not 0 before:
    // only then are the numbers counted.
    const bool count_numbers = s.same != 0;
    if (count_numbers)
        detail::draw_loop<true>(s, rng, marked, numbers);
    else
        detail::draw_loop<false>(s, rng, marked, numbers);
    // Each ball flips the column: from 1 to 0, from anything else to 1.
    const int placed = marked - first;
    s.leftside = (s.leftside == 1 ? 0 : 1) ^ ((placed - 1) & 1);
    if (count_numbers && numbers > placed) s.same = 0;
    s.tempsound = 0;
    s.marked = 0;
    s.gameover = 1;
}

}  // namespace ardessa
