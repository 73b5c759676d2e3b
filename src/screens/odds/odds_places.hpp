// Where the odds screen's pieces stand, for its objects and for the art of
// its background (the panels behind them), so the two always agree.
#pragma once

namespace ardessa::odds_places {

// The row of spot counts, 2 to 10, under the heading.
inline constexpr double kChipX = 106;
inline constexpr double kChipY = 94;
inline constexpr double kChipWidth = 76;
inline constexpr double kChipHeight = 48;
inline constexpr double kChipStep = 84;
constexpr double chip_x(int spots) { return kChipX + kChipStep * (spots - 2); }

// The table of hits, on the left.
inline constexpr double kTableX1 = 30;
inline constexpr double kTableX2 = 520;
inline constexpr double kTableY1 = 150;
inline constexpr double kTableY2 = 482;
inline constexpr double kTableCentre = (kTableX1 + kTableX2) / 2;
inline constexpr double kTableTitleY = 160;
inline constexpr double kTableHeadY = 182;
inline constexpr double kHitsX = 100;
inline constexpr double kPaysX = 250;
inline constexpr double kChanceX = 420;
inline constexpr double kFirstRowY = 208;
inline constexpr double kRowStep = 24;
constexpr double table_row_y(int hits) { return kFirstRowY + kRowStep * hits; }

// The figures of the spot count, on the right.
inline constexpr double kSummaryX1 = 540;
inline constexpr double kSummaryX2 = 930;
inline constexpr double kSummaryCentre = (kSummaryX1 + kSummaryX2) / 2;
inline constexpr double kFiguresY = 160;
inline constexpr double kFigureValueDy = 22;
inline constexpr double kFigureStep = 76;
inline constexpr double kNoteY = 388;

// What the figures mean for several cards, across the foot.
inline constexpr double kCardsX1 = 30;
inline constexpr double kCardsX2 = 930;
inline constexpr double kCardsY1 = 490;
inline constexpr double kCardsY2 = 566;
inline constexpr double kCardsY = 496;

// BACK, where the help screen has its own.
inline constexpr double kBackX = 405;
inline constexpr double kBackY = 574;

}  // namespace ardessa::odds_places
