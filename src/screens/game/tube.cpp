#include "screens/game/tube.hpp"

#include <string>

#include "platform/log.hpp"
#include "screens/game/ball.hpp"
#include "screens/game/crown.hpp"
#include "screens/game/false_top.hpp"

namespace ardessa {

void spawn_ball(Room& room, int number, double x, double y, std::optional<bool> hit) {
    if (number < 1 || number > kNumbers) {
        log_error("no ball for number " + std::to_string(number));
        return;
    }
    room.create<Ball>(x, y, number, hit);
}

void clear_tube(Room& room, GameState& s) {
    for (int k = 1; k <= kNumbers; ++k) room.destroy_all(ball_name(k));
    s.hitball.fill(0);
    s.falldown = 0;
    if (Object* floor = room.find(kFalseTopName)) floor->move_to(kFloorX, kFloorRest);
}

void spawn_crown(Room& room) {
    remove_crown(room);
    room.create<Crown>(0, 0);
}

void remove_crown(Room& room) { room.destroy_all(kCrownName); }

bool crown_present(const Room& room) { return room.count(kCrownName) > 0; }

}  // namespace ardessa
