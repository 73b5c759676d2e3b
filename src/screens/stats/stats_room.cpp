#include "screens/stats/stats_room.hpp"

#include "screens/game/game_controls.hpp"
#include "screens/nav_buttons.hpp"
#include "screens/stats/controller_stats.hpp"
#include "screens/stats/multi_card_button.hpp"
#include "screens/stats/recall_button.hpp"

namespace ardessa {

void populate_stats_room(Room& room) {
    room.create<ControllerStats>(0, 0);
    room.create<Return>(20, 578);
    room.create<Go>(720, 566);
    populate_denomination_buttons(room);
    room.create<RecallButton>(380, 578);  // in the free space between BACK and PLAY KENO
    room.create<MultiCardButton>(180, 578);  // and beside it, the four cards
}

}  // namespace ardessa
