// One card of a game: the numbers marked on it and, once balls fall, its hits
// and its pay. A game is a list of cards on one draw: the classic screen
// plays a list of one (its board), the multi-card screen up to kMaxCards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/keno_numbers.hpp"

namespace ardessa {

inline constexpr int kMaxCards = 20;

struct Card {
    std::array<std::uint8_t, kNumbers + 1> marks{};  // 1 where the number is marked
    int spots = 0;                         // how many are marked
    int hits = 0;                          // marked numbers drawn in the current or last draw
    long long paid = 0;                    // credits the last draw paid it

    bool holds(int k) const { return k >= 1 && k <= kNumbers && marks[static_cast<std::size_t>(k)] != 0; }
    friend bool operator==(const Card&, const Card&) = default;
};

// The numbers a card marks, ascending.
inline std::vector<int> marked_numbers(const Card& c) {
    std::vector<int> out;
    for (int k = 1; k <= kNumbers; ++k)
        if (c.holds(k)) out.push_back(k);
    return out;
}

}  // namespace ardessa
