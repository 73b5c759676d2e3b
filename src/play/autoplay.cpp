/*
 * Settles autoplay's stop questions from the paytable's rules for one card and from the card
 * checks for a whole game.
 */
#include "play/autoplay.hpp"

#include "play/cards.hpp"
#include "play/paytable.hpp"

namespace ardessa {

bool stops_autoplay(int spots, int hits, int bet, long long paid) {
    return is_big_win(bet, paid) || is_jackpot(spots, hits);
}

bool stops_autoplay(const GameState& s) { return cards_hit_jackpot(s) || cards_big_win(s); }

bool autoplay_plays_on(AutoplayRun& run, const GameState& s) {
    // Counted down even when a stop is due; the last game takes it from 1 to 0.
    --run.left;
    return !run.stopping && run.left > 0 && !stops_autoplay(s);
}

}  // namespace ardessa
