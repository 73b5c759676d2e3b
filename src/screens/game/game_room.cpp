#include "screens/game/game_room.hpp"

#include "screens/back_to_title.hpp"
#include "screens/nav_buttons.hpp"

namespace ardessa {

class ControllerGame final : public BackToTitle {
public:
    ControllerGame() : BackToTitle("ControllerGame") {}
};

void populate_game_room(Room& room) {
    room.create<ControllerGame>(0, 0);
    room.create<HomeButton>(12, 14);
}

}  // namespace ardessa
