// The paytable: what a game pays for a count of spots marked and hits, and
// which sound greets the result. Settlement pays from it and the panel lists
// it, so both always agree.
#pragma once

#include <optional>
#include <string_view>

namespace ardessa {

inline constexpr int kMinSpots = 2;

// The multiplier of the bet for (spots, hits); nullopt when the pair pays nothing.
std::optional<int> multiplier(int spots, int hits);

// The smallest count of hits that pays for `spots` (2 to 10): every count from
// it up to `spots` pays. nullopt for a spot count the table does not hold.
std::optional<int> lowest_paying_hits(int spots);

enum class SettleSound { Lose, Win, WinJackpot };

// The sound settlement plays for (spots, hits).
SettleSound settle_sound(int spots, int hits);
std::string_view sound_name(SettleSound sound);

}  // namespace ardessa
