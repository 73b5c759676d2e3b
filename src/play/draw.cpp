#include "play/draw.hpp"

#include <array>

#include "platform/runtime/frames.hpp"
#include "platform/vector_code.hpp"
#include "play/paytable.hpp"
#include "state/money.hpp"

namespace ardessa {

bool start_refused(const GameState& s, int playable) { return s.bet == 0 || playable == 0 || s.ispicking == 1; }

bool start_disabled(const GameState& s) { return start_refused(s, s.numberspicked >= kMinSpots ? 1 : 0); }

int ball_interval(int speedpick) {
    switch (speedpick) {
        case 2:
            return seconds_to_frames(0.45);
        case 3:
            return seconds_to_frames(0.2);
        default:
            return seconds_to_frames(0.75);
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
    const long long top_up = top_up_cents(to_cents(s.credit), stake);
    s.credit = add_cents(s.credit, top_up - stake);
    recompute_credits(s);
    s.session = add_cents(s.session, stake);
    return top_up;
}

StartOutcome start_game(GameState& s, int cards) {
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
