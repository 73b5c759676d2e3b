#include "screens/help/help_room.hpp"

#include "screens/back_to_title.hpp"
#include "screens/nav_buttons.hpp"

namespace ardessa {

class ControllerHelp final : public BackToTitle {
public:
    ControllerHelp() : BackToTitle("ControllerHelp") {}
};

void populate_help_room(Room& room) {
    room.create<ControllerHelp>(0, 0);
    room.create<Return>(405, 566);
}

}  // namespace ardessa
