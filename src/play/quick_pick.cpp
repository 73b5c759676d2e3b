#include "play/quick_pick.hpp"

#include "play/cards.hpp"

namespace ardessa {

bool quick_pick_disabled(const GameState& s) {
    return s.bet == 0 || s.numberspicked < 2 || s.ispicking == 1 || s.gameover == 1;
}

void begin_quick_pick(GameState& s, ShuffleList& list) {
    for (int k = 1; k <= kNumbers; ++k) s.n[static_cast<std::size_t>(k)] = Blank;
    s.shuffleup = 0;
    list.fill(0);
    keep_board_card(s);
}

// The list holds ten at most, whatever the count says.
bool quick_pick_done(const GameState& s) { return s.shuffleup >= s.numberspicked || s.shuffleup >= kMaxSpots; }

bool pick_shuffle(GameState& s, ShuffleList& list, int p) {
    const int k = s.shuffleup + 1;
    if (k < 1 || k > kMaxSpots || p < 1 || p > kNumbers) {
        s.same = 1;
        return false;
    }
    for (int i = 1; i < k; ++i) {
        if (list[static_cast<std::size_t>(i)] == p) {
            s.same = 1;
            return false;
        }
    }
    list[static_cast<std::size_t>(k)] = p;
    s.shuffleup = k;
    s.n[static_cast<std::size_t>(p)] = Marked;
    keep_board_card(s);
    return true;
}

}  // namespace ardessa
