// One drawn ball, Bs1 to Bs80: it takes the hit or miss look of its number
// once (its tile's, unless the draw says: with several cards a ball hits
// when any card holds it), falls, and stops on its first contact with the
// landing floor.
#pragma once

#include <optional>
#include <string>

#include "game/game_object.hpp"

namespace ardessa {

inline constexpr double kBallFallSpeed = 8;  // pixels per frame

// The object and sprite name of the ball of `number`: "Bs7".
std::string ball_name(int number);

class Ball final : public GameObject {
public:
    explicit Ball(int number, std::optional<bool> hit = std::nullopt);
    void on_create() override;
    void on_overlap(Object& other) override;
    bool wants_overlap() const override { return true; }
    int number() const { return number_; }

private:
    int number_;
    std::optional<bool> hit_;
};

}  // namespace ardessa
