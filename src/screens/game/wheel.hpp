// The marker over a marked number, in the look of the card on the board
// (see card_looks.hpp). Its tile places it, sets its frame and removes it,
// so there is never more than one per number.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

class Wheel final : public GameObject {
public:
    explicit Wheel(int number);
    void on_create() override;
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace ardessa
