#include "screens/game/celebration_tier.hpp"

#include "platform/runtime/frames.hpp"
#include "play/cards.hpp"
#include "play/paytable.hpp"

namespace ardessa {

CelebrationTier celebration_tier(int spots, int hits, int bet, long long paid) {
    // A stake only given back (7 spots with 3 hits pay 1 x the bet) is no win
    // to cheer: the sound and the panel say what it paid, the show stays away.
    if (!multiplier(spots, hits) || bet <= 0 || returns_no_more_than_stake(paid, bet)) return CelebrationTier::None;
    if (is_jackpot(spots, hits)) return CelebrationTier::Jackpot;
    if (is_big_win(bet, paid)) return CelebrationTier::Big;
    return CelebrationTier::Small;
}

CelebrationTier celebration_tier(const GameState& s) {
    // The whole game's pay against its whole stake, of one card or several.
    if (s.paid <= 0 || cards_returned_no_more_than_stake(s)) return CelebrationTier::None;
    if (cards_hit_jackpot(s)) return CelebrationTier::Jackpot;
    if (cards_big_win(s)) return CelebrationTier::Big;
    return CelebrationTier::Small;
}

int celebration_length(CelebrationTier tier) {
    switch (tier) {
        case CelebrationTier::Small:
            return seconds_to_frames(1.5);
        case CelebrationTier::Big:
            return seconds_to_frames(4.0);
        case CelebrationTier::Jackpot:
            return seconds_to_frames(6.0);
        default:
            return 0;
    }
}

}  // namespace ardessa
