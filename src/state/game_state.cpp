#include "state/game_state.hpp"

namespace ardessa {

double& GameState::spot_result(int spots) {
    double* table[] = {&ball2, &ball3, &ball4, &ball5, &ball6, &ball7, &ball8, &ball9, &ball10};
    if (spots < 2) spots = 2;
    if (spots > 10) spots = 10;
    return *table[spots - 2];
}

double* GameState::ball10h(int hits) {
    switch (hits) {
        case 0: return &ball10h0;
        case 4: return &ball10h4;
        case 5: return &ball10h5;
        case 6: return &ball10h6;
        case 7: return &ball10h7;
        case 8: return &ball10h8;
        case 9: return &ball10h9;
        case 10: return &ball10h10;
        default: return nullptr;
    }
}

}  // namespace ardessa
