#include "play/betting.hpp"

namespace ardessa {
namespace {

bool rebet(GameState& s, int bet) {
    s.rebet_window = false;
    s.bet = bet;
    s.runthru = 1;
    s.gameover = 0;
    return true;
}

}  // namespace

bool bet_buttons_disabled(const GameState& s) {
    if (s.rebet_window) return false;
    return s.ispicking == 1 || s.bet >= kMaxBet;
}

bool bet_one(GameState& s) {
    if (s.rebet_window) return rebet(s, 1);
    if (bet_buttons_disabled(s)) return false;
    s.bet = s.bet < 0 ? 1 : s.bet + 1;
    return true;
}

bool rebet_same(GameState& s) { return s.rebet_window && s.bet > 0 && rebet(s, s.bet); }

bool bet_max(GameState& s) {
    if (s.rebet_window) return rebet(s, kMaxBet);
    if (bet_buttons_disabled(s)) return false;
    s.bet = kMaxBet;
    return true;
}

}  // namespace ardessa
