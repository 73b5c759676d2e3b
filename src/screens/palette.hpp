// The colours of the game's texts and panels.
#pragma once

#include "platform/runtime/draw_list.hpp"

namespace ardessa::palette {

inline constexpr Color kFooter{236, 214, 160, 255};
inline constexpr Color kPaytable{255, 221, 64, 255};   // yellow paytable texts
inline constexpr Color kBand{196, 24, 32, 255};        // the red band behind the paid row
inline constexpr Color kLabel{255, 244, 220, 255};
inline constexpr Color kMeter{255, 232, 140, 255};
inline constexpr Color kPrompt{255, 255, 255, 255};
inline constexpr Color kHeading{255, 215, 96, 255};
inline constexpr Color kBody{250, 240, 225, 255};
inline constexpr Color kDialogText{60, 30, 10, 255};
inline constexpr Color kPanel{24, 4, 9, 255};         // a dark panel drawn over the art
inline constexpr Color kBandGold{214, 170, 72, 255};  // its gold edge
inline constexpr Color kWinAmount{255, 236, 150, 255};  // the amount on the big-win banner
inline constexpr Color kOddsPayingRow{92, 14, 24, 255};  // behind a row of the odds that pays

}  // namespace ardessa::palette
