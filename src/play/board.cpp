#include "play/board.hpp"

#include "play/cards.hpp"

namespace ardessa {

bool board_locked(const GameState& s) { return s.bet == 0 || s.gameover == 1 || s.ispicking == 1; }

TileTouch touch_tile(GameState& s, int k) {
    if (k < 1 || k > kNumbers || board_locked(s)) return TileTouch::Ignored;
    int& t = s.n[static_cast<std::size_t>(k)];
    if (tile_marked(t)) {
        t = Blank;
        --s.numberspicked;
        keep_board_card(s);
        return TileTouch::Unmarked;
    }
    if (s.numberspicked >= kMaxSpots) return TileTouch::Unchanged;
    t = Marked;
    ++s.numberspicked;
    keep_board_card(s);
    return TileTouch::Marked;
}

bool erase_enabled(const GameState& s) { return !board_locked(s) && s.numberspicked != 0; }

void erase_board(GameState& s) {
    s.numberspicked = 0;
    for (int k = 1; k <= kNumbers; ++k) s.n[static_cast<std::size_t>(k)] = Blank;
    keep_board_card(s);
}

int count_marked(const GameState& s) {
    int c = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        if (tile_marked(s.n[static_cast<std::size_t>(k)])) ++c;
    }
    return c;
}

}  // namespace ardessa
