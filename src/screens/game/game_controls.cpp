#include "screens/game/game_controls.hpp"

#include "screens/board_places.hpp"
#include "screens/game/bet_max.hpp"
#include "screens/game/bet_one.hpp"
#include "screens/game/de.hpp"
#include "screens/game/erase.hpp"
#include "screens/game/normal.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/game/speed_pick.hpp"
#include "screens/game/start_roll.hpp"
#include "state/money.hpp"

namespace ardessa {

void populate_game_controls(Room& room) {
    for (int k = 1; k <= kNumbers; ++k) {
        const Point p = tile_position(k);
        room.create<Normal>(p.x, p.y, k);
    }
    constexpr double kRowY = 576;
    room.create<BetOne>(300, kRowY);
    room.create<BetMax>(404, kRowY);
    room.create<StartRoll>(508, kRowY);
    room.create<QuickPick>(656, kRowY);
    room.create<Erase>(760, kRowY);
    room.create<SpeedPick>(856, kRowY);
}

void populate_denomination_buttons(Room& room) {
    double x = 170;
    for (int cents : kDenominations) {
        room.create<De>(x, 506, cents);
        x += 90;
    }
}

}  // namespace ardessa
