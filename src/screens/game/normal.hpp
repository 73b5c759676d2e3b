// The tile of one keno number (Normal1 to Normal80): shows the number's
// state, marks and unmarks it, and looks after its marker.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class Wheel;

class Normal final : public Control {
public:
    explicit Normal(int number);
    void on_create() override;
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;

    // Put a marker over the number unless it has one already.
    void place_marker();
    int number() const { return number_; }
    const Wheel* marker() const;

private:
    void sync_marker();

    int number_;
    Ref<Wheel> marker_;
};

// Place the marker of number k through its tile (nothing when the tile is absent).
void place_marker(Room& room, int k);

}  // namespace ardessa
