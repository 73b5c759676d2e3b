// Where the view of the numbers drawn puts its pieces, for its objects and
// for the art of its background, so the two always agree. The board stands
// where the game screen has it (board_places).
#pragma once

namespace ardessa::numbers_places {

// The figures, in a column on the left.
inline constexpr double kColumnX1 = 10;
inline constexpr double kColumnX2 = 280;
inline constexpr double kColumnY1 = 96;
inline constexpr double kColumnY2 = 536;
inline constexpr double kLabelX = 24;
inline constexpr double kValueX = 266;  // right-aligned
inline constexpr double kFirstRowY = 106;
inline constexpr double kRowStep = 44;
inline constexpr int kRows = 6;
inline constexpr double kNoteY = kFirstRowY + kRowStep * kRows + 6;

// The legend, in the band between the board's two blocks.
inline constexpr double kLegendY = 305;
inline constexpr double kSwatchX = 513;
inline constexpr double kSwatchWidth = 30;
inline constexpr double kSwatchY1 = 303;
inline constexpr double kSwatchY2 = 328;

// The plain truth, on the rail under the board.
inline constexpr double kTruthY = 546;

// BACK, where the recall has its own.
inline constexpr double kBackX = 30;
inline constexpr double kBackY = 592;

}  // namespace ardessa::numbers_places
