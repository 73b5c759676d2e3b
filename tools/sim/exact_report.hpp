// The exact odds of every spot count as the simulator prints them
// (`--exact`): each count of hits with its ways, chance and multiplier, the
// chance of a win and the return to player, as a table or as JSON.
#pragma once

#include <string>

namespace ardessa::sim {

// One JSON object: "draws" (C(80, 20)) and "spots" mapping "2" to "10" to
// {rtp_exact, rtp_exact_fraction, win_probability, win_probability_fraction,
// hits: [{hits, ways, probability, probability_fraction, one_in, multiplier}]}.
std::string exact_json();
// The same for people.
std::string exact_text();

}  // namespace ardessa::sim
