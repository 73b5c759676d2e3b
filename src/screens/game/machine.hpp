// The ball machine: still on its first frame between draws, turning while one runs.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

inline constexpr double kMachineSpeed = 0.2;

class Machine final : public GameObject {
public:
    Machine();
    void on_step() override;
};

}  // namespace ardessa
