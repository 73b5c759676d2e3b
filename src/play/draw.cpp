#include "play/draw.hpp"

#include <algorithm>
#include <array>

#include "platform/vector_code.hpp"
#include "play/cards.hpp"
#include "play/paytable.hpp"
#include "state/money.hpp"

namespace ardessa {

bool start_refused(const GameState& s, int playable) { return s.bet == 0 || playable == 0 || s.ispicking == 1; }

int cards_played(const GameState& s) {
    return static_cast<int>(std::count_if(s.cards.begin(), s.cards.end(), card_played));
}

double ball_interval_seconds(int speedpick) {
    switch (speedpick) {
        case 2:
            return 0.45;
        case 3:
            return 0.2;
        default:
            return 0.75;
    }
}

namespace {

// Hit (2) and Drawn (3) are the tiles 2 | x, and flipping both low bits
// makes them Marked (1) and Blank (0); any other tile stays. Without
// branches (the twenty drawn tiles fall anywhere), in vector code.
[[gnu::always_inline]] inline void undraw_tiles(std::array<int, kNumbers + 1>& n) {
    for (int k = 1; k <= kNumbers; ++k) {
        int& t = n[static_cast<std::size_t>(k)];
        t ^= 3 & -static_cast<int>((t & ~1) == Hit);
    }
}

#ifdef ARDESSA_WIDE_VECTORS
// The same in 256-bit vectors, for a processor that has them (asked at run time).
[[gnu::target("avx2")]] void undraw_tiles_wide(std::array<int, kNumbers + 1>& n) { undraw_tiles(n); }
#endif

}  // namespace

void reset_board_for_repeat(GameState& s) {
#ifdef ARDESSA_WIDE_VECTORS
    if (wide_vectors())
        undraw_tiles_wide(s.n);
    else
        undraw_tiles(s.n);
#else
    undraw_tiles(s.n);
#endif
    s.hit = 0;
    s.paid = 0;
}

long long take_stake(GameState& s, int cards) {
    const long long stake = stake_cents(s, cards);
    const long long before = to_cents(s.credit);
    const long long top_up = top_up_cents(before, stake);
    s.credit = add_cents(s.credit, money_after_cents(before, top_up, stake, 0) - before);
    recompute_credits(s);
    s.session = add_cents(s.session, stake);
    return top_up;
}

StartOutcome start_game(GameState& s) {
    keep_board_card(s);
    for (Card& c : s.cards) {
        c.hits = 0;
        c.paid = 0;
    }
    const int cards = cards_played(s);
    StartOutcome out;
    out.money_before = s.credit;
    s.rebet_window = false;
    s.gameover = 0;
    out.further = to_cents(s.session) > 0;
    if (out.further) reset_board_for_repeat(s);
    s.ispicking = 1;
    out.top_up = from_cents(take_stake(s, cards));
    return out;
}

}  // namespace ardessa
