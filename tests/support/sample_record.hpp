// One settled classic game, the record the record tests start from: five
// marks, two of them drawn, paid nothing, a top-up taken before it.
#pragma once

#include "play/game_record.hpp"

namespace ardessa::test {

inline GameRecord sample_record() {
    GameRecord r;
    r.seq = 42;
    r.time = 1798070000;
    r.denom = 5;
    r.bet = 3;
    r.marked = {4, 17, 33, 60, 80};
    r.drawn = {80, 2, 3, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21};
    r.hits = 2;
    r.multiplier = 0;
    r.paid = 0;
    r.money_before = 12.34;
    r.top_up = 500;
    r.money_after = 512.19;
    return r;
}

}  // namespace ardessa::test
