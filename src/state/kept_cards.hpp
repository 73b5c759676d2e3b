// The multi-card screen's cards as the player last left them: the bet on
// each card and every card's marks, kept between visits to the screen and,
// in a file of their own beside the save, between launches.
#pragma once

#include <vector>

#include "state/card.hpp"

namespace ardessa {

struct KeptCards {
    int bet = 0;              // credits on each card; 0 before any bet
    std::vector<Card> cards;  // their marks and spots; no hits, no pay
    friend bool operator==(const KeptCards&, const KeptCards&) = default;
};

}  // namespace ardessa
