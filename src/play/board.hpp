// The board's marking rules. Where the numbers stand on the screen is the
// screens' (screens/board_places.hpp).
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

// What a touch on a tile did.
enum class TileTouch {
    Ignored,    // the board is locked: silent, nothing changes
    Unchanged,  // accepted, but ten are marked already
    Marked,     // the number became Marked: a marker is due
    Unmarked,   // the number became Blank
};

// True while the tiles refuse touches: no bet yet, the board locked after a
// draw, or a draw running.
bool board_locked(const GameState& s);

// A touch on the tile of number k, with the board not otherwise held.
TileTouch touch_tile(GameState& s, int k);

// Erase: usable only with a bet, marks and an unlocked board.
bool erase_enabled(const GameState& s);
// Every number Blank and nothing marked; the last game's hit and paid stay.
void erase_board(GameState& s);

// The count of numbers in Marked or Hit.
int count_marked(const GameState& s);

}  // namespace ardessa
