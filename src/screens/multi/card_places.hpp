// Where the multi-card screen draws its cards: the four small cards down the
// left column, each a selector with the card's eighty numbers in ten
// columns and eight rows (two blocks of four, as on the board), and the
// paytable of the card being marked in the top strip.
#pragma once

#include "platform/runtime/object.hpp"
#include "screens/board_places.hpp"

namespace ardessa {

// The cards the multi-card screen deals (at most kMaxCards).
inline constexpr int kMultiCardCount = 4;

inline constexpr double kSmallCardX = 4;
inline constexpr double kSmallCardTop = 98;
inline constexpr double kSmallCardPitch = 105;
inline constexpr double kSmallCardWidth = 188;
inline constexpr double kSmallCardHeight = 100;

// The top left corner of small card `i` (0 for the first).
inline Point small_card_position(int i) { return {kSmallCardX, kSmallCardTop + kSmallCardPitch * i}; }

// The header strip of small card `i`, where its status and its pay stand.
inline Box small_card_header(int i) {
    const Point p = small_card_position(i);
    return {p.x + 2, p.y + 2, p.x + kSmallCardWidth - 2, p.y + 21};
}

// The top left corner of number k's cell (17 x 9) on small card `i`.
inline Point small_card_cell(int i, int k) {
    const Point p = small_card_position(i);
    const int c = (k - 1) % 10;
    const int r = (k - 1) / 10;
    return {p.x + 9 + 17.0 * c, p.y + 23 + 9.0 * r + (r >= 4 ? 3.0 : 0.0)};
}

// The paytable of the card being marked: its box in the top strip.
inline constexpr Box kPaysBox{704, 6, 952, 92};

}  // namespace ardessa
