// The recall screen's buttons: the older and the newer game (shown disabled
// when there is none), and the way back to the statistics screen.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class RecallPrevious final : public Control {
public:
    RecallPrevious();
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class RecallNext final : public Control {
public:
    RecallNext();
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class RecallBack final : public Control {
public:
    RecallBack();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
