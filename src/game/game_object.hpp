// The base of every game object: an Object that reaches the Game, its state
// and its services.
#pragma once

#include <string>
#include <string_view>

#include "game/game.hpp"
#include "platform/runtime/object.hpp"

namespace ardessa {

class GameObject : public Object {
public:
    using Object::Object;

    // The game running the room: taken when the object joins it, so the
    // object never reaches a game through a room that has none.
    Game& game() const { return *game_; }
    // Whether it has joined a game's room yet.
    bool joined() const { return game_ != nullptr; }
    GameState& state() const { return game().state(); }
    Services& services() const { return game().services(); }

    // A sound effect: plays only while `sound` is exactly 1.
    void play_effect(std::string_view name) const {
        if (state().sound == 1) services().audio.play(name);
    }
    // The touch feedback of a control that accepts a touch.
    void feedback() const { play_effect("MenuSelect"); }

    void on_join() final;

private:
    Game* game_ = nullptr;
};

// A control: a game object that takes touches.
class Control : public GameObject {
public:
    using GameObject::GameObject;
    bool takes_touches() const override { return true; }
};

}  // namespace ardessa
