// A spot count's button on the odds screen: it puts that count's odds on
// view. The one on view is lit and takes no touch.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class OddsSpots final : public Control {
public:
    explicit OddsSpots(int spots);
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;

private:
    int spots_;
};

}  // namespace ardessa
