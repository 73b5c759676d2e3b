// The game screen's decorations and the switches that stand among them.
#include "screens/game/bonus.hpp"
#include "screens/game/false_top.hpp"
#include "screens/game/game_controls.hpp"
#include "screens/game/machine.hpp"
#include "screens/game/open_button_long.hpp"
#include "screens/switches.hpp"

namespace ardessa {

void populate_game_decor(Room& room, bool marquee) {
    room.create<FalseTop>(kFloorX, kFloorRest);
    room.create<Machine>(192, 0);
    room.create<OpenButtonLong>(8, 578);
    if (marquee) {
        room.create<BonusFlash>(750, 18);
        room.create<BonusText>(8, 100);
    }
    room.create<Music>(76, 16);
    room.create<Sound>(136, 16);
}

}  // namespace ardessa
