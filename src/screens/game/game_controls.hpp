// The game screen's playing controls (board, bets, START, speed, Quick Pick)
// and the screen's decorations, each family created by its own function.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

// Tiles Normal1 to Normal80, Erase, BetOne, BetMax, StartRoll, SpeedPick, QuickPick.
void populate_game_controls(Room& room);
// FalseTop, Machine, OpenButtonLong, BonusFlash, BonusText, Music, Sound;
// without the marquee (BonusFlash, BonusText) where other panels stand.
void populate_game_decor(Room& room, bool marquee = true);
// The seven denomination buttons De1 to De100 (on the statistics screen).
void populate_denomination_buttons(Room& room);

}  // namespace ardessa
