#include "play/autoplay.hpp"

#include "play/cards.hpp"
#include "play/paytable.hpp"

namespace ardessa {

bool interrupts_autoplay(const FrameInput& input) {
    return !input.touches.empty() || !input.keys.empty() || input.back || input.was_away;
}

bool stops_autoplay(int spots, int hits, int bet, long long paid) {
    return is_big_win(bet, paid) || is_jackpot(spots, hits);
}

bool stops_autoplay(const GameState& s) {
    if (plays_cards(s)) return cards_hit_jackpot(s) || cards_big_win(s);
    return stops_autoplay(s.numberspicked, s.hit, s.bet, s.paid);
}

}  // namespace ardessa
