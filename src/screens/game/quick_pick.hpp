// The Quick Pick button: replaces the marked numbers by as many chosen at
// random, one a frame.
#pragma once

#include <functional>

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"
#include "play/quick_pick.hpp"

namespace ardessa {

class QuickPick final : public Control {
public:
    enum Timer { PickTimer = 1 };
    // Where the picked numbers come from; empty for the game's generator.
    using NumberSource = std::function<int()>;

    QuickPick();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    void on_timer(int id) override;

    // Quick Pick ignores touches: see quick_pick_disabled, or no random
    // source this launch.
    bool disabled() const;
    // From the touch until the tick that finds every number placed.
    bool running() const { return timer_pending(PickTimer); }
    const ShuffleList& shufflelist() const { return shufflelist_; }
    void set_number_source(NumberSource source) { source_ = std::move(source); }

private:
    int next_number();

    ShuffleList shufflelist_{};
    NumberSource source_;
};

bool quick_pick_running(const Room& room);

}  // namespace ardessa
