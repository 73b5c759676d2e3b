// Going home: the per-game values are cleared before the title screen is entered.
#pragma once

#include "game/game.hpp"
#include "screens/announcements.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/rooms.hpp"

namespace ardessa {

// Leaving a game for `to`: the last game's bet, win, hits and lock are
// cleared first, so the next game screen starts with no bet and an open board.
inline void leave_game(Game& game, RoomId to) {
    GameState& s = game.state();
    // A draw left mid-way is abandoned, as it always was: nothing recorded.
    // A listener still hears what came of it, and of autoplay (the game
    // under way, once left, is one of those not played).
    if (const auto* autoplay = game.room().find_as<AutoPlay>(kAutoPlayName);
        autoplay && autoplay->phase() == AutoPlay::Phase::Running)
        game.announce(autoplay_stopped_announcement(autoplay->games_left() - (s.ispicking == 1 ? 1 : 0)));
    if (s.ispicking == 1) {
        game.announce(left_mid_draw_announcement(s));
        if (game.services().history) game.services().history->set_trailing({});
    }
    s.hit = 0;
    s.bet = 0;
    s.paid = 0;
    s.gameover = 0;
    game.go_to(to);
}

inline void go_home(Game& game) { leave_game(game, RoomId::GameStart); }

}  // namespace ardessa
