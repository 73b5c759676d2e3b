// The START button: takes the stake, runs the draw on its timers and
// settles the game: the board's, or every card's where several are played.
#pragma once

#include <functional>

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class StartRoll final : public Control {
public:
    enum Timer { LaunchTimer = 1, BallTimer, SettleTimer, ClearTimer };
    // Where the draw's numbers come from; empty for the game's generator.
    using NumberSource = std::function<int()>;

    StartRoll();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    void on_timer(int id) override;

    void set_number_source(NumberSource source) { source_ = std::move(source); }

    // On a screen that hurries its draws (the multi-card screen), a touch
    // while the balls fall drops every ball left at once: the draw's
    // result, record and sounds are those of a draw that ran its course.
    void hurry_draws() { hurries_ = true; }

    // START ignores touches: no bet, fewer than two marks (on every card), a
    // draw under way, a quick pick still placing its numbers, or no random
    // source this launch.
    bool disabled() const;

private:
    // The draw under way can be hurried.
    bool can_hurry() const;
    void hurry();
    // One tick of the draw; `hurried`: the next is not timed, the caller ticks on.
    void ball_tick(bool hurried = false);
    void settle();
    int next_number();

    // Says the game just settled, with a buzz for a win beyond its stake.
    void tell_result(bool jackpot);
    // The game under way, with the balls drawn so far, as the record's
    // last line on disk until it is settled (or left).
    void note_under_way(const GameState& s);
    // Adds the game just settled to the recall.
    void record(const GameState& s);

    NumberSource source_;
    bool hurries_ = false;
    // What START found and did, for the recall.
    double money_before_ = 0;
    double top_up_ = 0;
};

}  // namespace ardessa
