#include "screens/stats/stats_room.hpp"

#include "screens/back_to_title.hpp"
#include "screens/nav_buttons.hpp"

namespace ardessa {

class ControllerStats final : public BackToTitle {
public:
    ControllerStats() : BackToTitle("ControllerStats") {}
};

void populate_stats_room(Room& room) {
    room.create<ControllerStats>(0, 0);
    room.create<Return>(20, 578);
    room.create<Go>(720, 566);
}

}  // namespace ardessa
