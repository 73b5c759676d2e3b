#include "screens/game/ball.hpp"

#include "screens/game/false_top.hpp"
#include "screens/game/layers.hpp"

namespace ardessa {

std::string ball_name(int number) { return "Bs" + std::to_string(number); }

Ball::Ball(int number, std::optional<bool> hit) : GameObject(ball_name(number)), number_(number), hit_(hit) {
    set_sprite(ball_name(number));
    layer = layers::kBall;
}

void Ball::on_create() {
    // The look is chosen once: unmarking the number later leaves the ball as it fell.
    show_frame(hit_.value_or(state().n[static_cast<std::size_t>(number_)] == Hit) ? 1 : 0);
    vspeed = kBallFallSpeed;
}

void Ball::on_overlap(Object& other) {
    if (other.name() != kFalseTopName) return;
    GameState& s = state();
    auto& landed = s.hitball[static_cast<std::size_t>(number_)];
    // The climbing floor keeps touching the pair it just rose into: count each ball once.
    if (landed != 0) return;
    stop();
    landed = 1;
    ++s.falldown;
}

}  // namespace ardessa
