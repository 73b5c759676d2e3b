// Autoplay: the AUTO control under the ball tube, and the counts it offers.
// It is usable exactly when START would replay the last game (a settled
// game, in the re-bet window). Touching it offers 5, 10, 25 or 50 games;
// touching one starts them, each by the very path a touch on START takes,
// with the last result left on view for a second in between. It stops at
// the end of the game under way when the count runs out, on any touch, key
// or Back, when the app is sent away, on a big win or the jackpot (the rules
// are in play/autoplay.hpp), or when the screen is left. While it runs it
// shows the games left and acts as STOP.
#pragma once

#include <string>
#include <string_view>

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"
#include "platform/runtime/input.hpp"
#include "play/autoplay.hpp"

namespace ardessa {

inline constexpr std::string_view kAutoPlayName = "AutoPlay";

class AutoPlay final : public Control {
public:
    enum Timer { NextGameTimer = 1 };
    enum class Phase { Idle, Offering, Running };

    AutoPlay();
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    void on_timer(int id) override;
    void on_draw(DrawList& draw) override;

    Phase phase() const { return phase_; }
    // Games still to play, the one under way included.
    int games_left() const { return run_.left; }
    // A count was chosen: the first of the games starts at once.
    void begin(int games);

private:
    bool usable() const;
    void offer();
    void withdraw_offer();
    void finish();
    void game_settled();
    void keep_focus_with_offer();

    Phase phase_ = Phase::Idle;
    AutoplayRun run_;
    bool touched_ = false;        // this frame's touch was for autoplay itself
    long long began_frame_ = -1;  // the frame the count was chosen (its own touch)
    bool was_settled_ = false;    // the re-bet window, as the last frame saw it
    bool offered_ = false;        // the offer opened this frame
};

// One of the counts offered, over the tube.
class AutoChoice final : public Control {
public:
    explicit AutoChoice(int games);
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    int games() const { return games_; }

private:
    int games_;
};

std::string auto_choice_name(int games);

// Whether a frame's input interrupts autoplay (play/autoplay's rule).
inline bool interrupts_autoplay(const FrameInput& in) {
    return interrupts_autoplay(!in.touches.empty(), !in.keys.empty(), in.back, in.was_away);
}

// A draw or autoplay is under way on the screen on view: a phone keeps its
// screen awake meanwhile.
bool play_under_way(const Game& game);
// Autoplay is running its games on this screen.
bool autoplay_running(const Room& room);

}  // namespace ardessa
