// Going home: the per-game values are cleared before the title screen is entered.
#pragma once

#include "game/game.hpp"
#include "screens/rooms.hpp"

namespace ardessa {

// Leaving a game for `to`: the last game's bet, win, hits and lock are
// cleared first, so the next game screen starts with no bet and an open board.
inline void leave_game(Game& game, RoomId to) {
    GameState& s = game.state();
    // A draw left mid-way is abandoned, as it always was: nothing recorded.
    if (s.ispicking == 1 && game.services().history) game.services().history->set_trailing({});
    s.hit = 0;
    s.bet = 0;
    s.paid = 0;
    s.gameover = 0;
    game.go_to(to);
}

inline void go_home(Game& game) { leave_game(game, RoomId::GameStart); }

}  // namespace ardessa
