#include "state/game_state.hpp"

namespace ardessa {

double& GameState::spot_result(int spots) {
    // A table of members, not of addresses built at every call: every game settles here.
    static constexpr double GameState::*kResults[] = {&GameState::ball2, &GameState::ball3, &GameState::ball4,
                                                      &GameState::ball5, &GameState::ball6, &GameState::ball7,
                                                      &GameState::ball8, &GameState::ball9, &GameState::ball10};
    if (spots < 2) spots = 2;
    if (spots > 10) spots = 10;
    return this->*kResults[spots - 2];
}

double* GameState::ball10h(int hits) {
    switch (hits) {
        case 0:
            return &ball10h0;
        case 4:
            return &ball10h4;
        case 5:
            return &ball10h5;
        case 6:
            return &ball10h6;
        case 7:
            return &ball10h7;
        case 8:
            return &ball10h8;
        case 9:
            return &ball10h9;
        case 10:
            return &ball10h10;
        default:
            return nullptr;
    }
}

}  // namespace ardessa
