// The controller duty shared by the statistics, help and game screens: the
// Back key clears the per-game values and leads home, silently.
#pragma once

#include "game/game_object.hpp"
#include "screens/go_home.hpp"

namespace ardessa {

class BackToTitle : public GameObject {
public:
    using GameObject::GameObject;
    bool wants_back() const override { return true; }
    void on_back() override { go_home(game()); }
};

}  // namespace ardessa
