/*
 * Derives from the paytable's multipliers the fewest hits that pay and the sound that goes with a
 * settled result.
 */
#include "play/paytable.hpp"

namespace ardessa {

std::optional<int> lowest_paying_hits(int spots) {
    // Counting up from 0 makes the first paying count the lowest.
    for (int h = 0; h <= spots; ++h)
        if (multiplier(spots, h)) return h;
    return std::nullopt;
}

SettleSound settle_sound(int spots, int hits) {
    if (!multiplier(spots, hits)) return SettleSound::Lose;
    return is_jackpot(spots, hits) ? SettleSound::WinJackpot : SettleSound::Win;
}

std::string_view sound_name(SettleSound sound) {
    switch (sound) {
        case SettleSound::Win:
            return "Win";
        case SettleSound::WinJackpot:
            return "WinJackpot";
        default:
            return "Lose";
    }
}

}  // namespace ardessa
