// The end-of-draw decoration: its own art, or the alien with theme 2.
#pragma once

#include <string_view>

#include "game/game_object.hpp"

namespace ardessa {

inline constexpr std::string_view kCrownName = "Crown";

class Crown final : public GameObject {
public:
    Crown();
    void on_create() override;
};

}  // namespace ardessa
