// The tube's landing floor: an unseen bar across both columns that climbs
// one ball (40 px) after every second landed ball.
#pragma once

#include <string_view>

#include "game/game_object.hpp"

namespace ardessa {

inline constexpr std::string_view kFalseTopName = "FalseTop";
inline constexpr double kFloorX = 80;
inline constexpr double kFloorRest = 540;

// The floor's y for a count of landed balls: 540 for 0 and 1, 40 px higher
// for every further pair, and no higher than 180 (the tenth pair's level).
double floor_level(int falldown);

class FalseTop final : public GameObject {
public:
    FalseTop();
    void on_step() override;
};

}  // namespace ardessa
