// Where the multi-card screen draws its cards: the twenty small cards down
// the left, two to a row in reading order (1 and 2 at the top), each a selector
// with its numbers as a map of dots (ten columns and eight rows, two blocks
// of four, as on the board) and its number, hits and pay beside it; and the
// paytable of the card being marked in the top strip.
#pragma once

#include "platform/runtime/object.hpp"
#include "screens/board_places.hpp"
#include "state/card.hpp"

namespace ardessa {

// The cards the multi-card screen deals.
inline constexpr int kMultiCardCount = kMaxCards;
inline constexpr int kSmallCardsPerRow = 2;

inline constexpr double kSmallCardX = 2;
inline constexpr double kSmallCardTop = 97;
inline constexpr double kSmallCardPitchX = 96;
inline constexpr double kSmallCardPitchY = 40;
inline constexpr double kSmallCardWidth = 94;
inline constexpr double kSmallCardHeight = 38;

// The top left corner of small card `i` (0 for the first).
inline Point small_card_position(int i) {
    return {kSmallCardX + kSmallCardPitchX * (i % kSmallCardsPerRow),
            kSmallCardTop + kSmallCardPitchY * (i / kSmallCardsPerRow)};
}

inline Box small_card_box(int i) {
    const Point p = small_card_position(i);
    return {p.x, p.y, p.x + kSmallCardWidth, p.y + kSmallCardHeight};
}

// The dot map's cells: a 3 x 3 dot in a 4 x 4 cell, a gap of 2 between the
// blocks of four rows.
inline constexpr double kSmallCellPitch = 4;
inline constexpr double kSmallDot = 3;

// The top left corner of number k's dot on small card `i`.
inline Point small_card_cell(int i, int k) {
    const Point p = small_card_position(i);
    const int c = (k - 1) % 10;
    const int r = (k - 1) / 10;
    return {p.x + 4 + kSmallCellPitch * c, p.y + 3 + kSmallCellPitch * r + (r >= 4 ? 2.0 : 0.0)};
}

// Beside the dot map: the card's shape and number above, its status (spots,
// hits or pay) below, right-aligned at `kSmallStatusRight`.
inline constexpr double kSmallShapeDx = 49;
inline constexpr double kSmallShapeDy = 6;
inline constexpr double kSmallNumberDx = 61;
inline constexpr double kSmallTextDy = 1;
inline constexpr double kSmallStatusDy = 20;
inline constexpr double kSmallStatusRight = 91;

// The band of small card `i`'s status line, where its pay stands.
inline Box small_card_pay_band(int i) {
    const Point p = small_card_position(i);
    return {p.x + 44, p.y + 19, p.x + kSmallCardWidth - 2, p.y + kSmallCardHeight - 2};
}

// The paytable of the card being marked: its box in the top strip.
inline constexpr Box kPaysBox{704, 6, 952, 92};

}  // namespace ardessa
