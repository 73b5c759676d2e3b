#include "screens/game/auto_play.hpp"

#include "platform/runtime/frames.hpp"
#include "play/autoplay.hpp"
#include "screens/announcements.hpp"
#include "screens/game/layers.hpp"
#include "screens/game/start_roll.hpp"
#include "screens/palette.hpp"

namespace ardessa {
namespace {

// The result of one game stays on view this long before the next starts.
constexpr int kPauseFrames = seconds_to_frames(1.0);
constexpr double kChoiceHeight = 44;  // the offered counts stack upwards from the control

}  // namespace

std::string auto_choice_name(int games) { return "Auto" + std::to_string(games); }

bool autoplay_running(const Room& room) {
    const auto* autoplay = room.find_as<AutoPlay>(kAutoPlayName);
    return autoplay && autoplay->phase() == AutoPlay::Phase::Running;
}

bool play_under_way(const Game& game) { return game.state().ispicking == 1 || autoplay_running(game.room()); }

AutoPlay::AutoPlay() : Control(std::string(kAutoPlayName)) {
    set_sprite("AutoPlay");
    layer = layers::kAutoPlay;
}

bool AutoPlay::usable() const {
    const auto* start = room().find_as<StartRoll>("StartRoll");
    return start && state().rebet_window && !start->disabled();
}

void AutoPlay::offer() {
    phase_ = Phase::Offering;
    offered_ = true;
    double y = this->y;
    for (const int games : kAutoCounts) {
        y -= kChoiceHeight;
        room().create<AutoChoice>(x, y, games);
    }
}

void AutoPlay::withdraw_offer() {
    for (const int games : kAutoCounts) room().destroy_all(auto_choice_name(games));
    if (phase_ == Phase::Offering) phase_ = Phase::Idle;
}

void AutoPlay::begin(int games) {
    withdraw_offer();
    auto* start = room().find_as<StartRoll>("StartRoll");
    if (!start || !usable()) return;
    phase_ = Phase::Running;
    run_ = begin_autoplay(games);
    began_frame_ = game().frame();
    game().announce(autoplay_started_announcement(games));
    start->on_touch();
}

void AutoPlay::finish() {
    if (phase_ == Phase::Running) game().announce(autoplay_stopped_announcement(run_.left));
    phase_ = Phase::Idle;
    run_ = AutoplayRun{};
    cancel_timer(NextGameTimer);
}

void AutoPlay::on_touch() {
    touched_ = true;
    switch (phase_) {
        case Phase::Idle:
            if (!usable()) return;
            feedback();
            offer();
            return;
        case Phase::Offering:
            feedback();
            withdraw_offer();
            return;
        case Phase::Running:
            // STOP: the game under way ends as usual, and none follows it.
            feedback();
            if (timer_pending(NextGameTimer))
                finish();
            else
                run_.stopping = true;
            return;
    }
}

void AutoPlay::describe(AccessSheet& sheet) const {
    switch (phase_) {
        case Phase::Idle:
            sheet.control(*this, AccessRole::Button, "AUTO", !usable());
            return;
        case Phase::Offering:
            sheet.control(*this, AccessRole::Button, "AUTO, close the offer");
            return;
        case Phase::Running:
            sheet.control(*this, AccessRole::Button, "STOP autoplay, " + std::to_string(run_.left) + " LEFT");
            return;
    }
}

void AutoPlay::game_settled() {
    if (!autoplay_plays_on(run_, state())) return finish();
    set_timer(NextGameTimer, kPauseFrames);
}

void AutoPlay::on_step() {
    const FrameInput& in = game().input();
    const bool settled = usable();
    if (phase_ == Phase::Running) {
        // Any touch, key or Back, or the app sent away, stops it (the touch
        // that chose the count aside).
        if (interrupts_autoplay(in) && game().frame() != began_frame_) {
            if (timer_pending(NextGameTimer))
                finish();
            else
                run_.stopping = true;
        }
        if (phase_ == Phase::Running && settled && !was_settled_) game_settled();
    } else if (phase_ == Phase::Offering) {
        // A touch anywhere else, or the moment passing, takes the offer back.
        if ((!in.touches.empty() && !touched_) || !settled) withdraw_offer();
    }
    keep_focus_with_offer();
    touched_ = false;
    was_settled_ = settled;
    show_frame(phase_ == Phase::Running ? 2 : (settled ? 0 : 1));
}

// The offer is read where the focus is: the focus on AUTO moves into the
// offer as it opens (once this frame's focus has come: the page's press of
// AUTO brings it with its touch), and back to AUTO from a count as it closes.
void AutoPlay::keep_focus_with_offer() {
    const std::string& focused = room().focus().focused();
    if (offered_ && phase_ == Phase::Offering && focused == name()) room().move_focus(auto_choice_name(kAutoCounts[0]));
    offered_ = false;
    if (phase_ == Phase::Offering) return;
    for (const int games : kAutoCounts)
        if (focused == auto_choice_name(games)) room().move_focus(name());
}

void AutoPlay::on_timer(int id) {
    if (id != NextGameTimer || phase_ != Phase::Running) return;
    auto* start = room().find_as<StartRoll>("StartRoll");
    if (run_.stopping || !start || !usable()) return finish();
    start->on_touch();
}

void AutoPlay::on_draw(DrawList& draw) {
    Object::on_draw(draw);
    if (phase_ != Phase::Running) return;
    const Box b = bbox();
    const double cx = (b.x1 + b.x2) / 2;
    draw.text("STOP", cx, b.y1 + 2, Font::Body, Align::Center, palette::kDialogText);
    draw.text(std::to_string(run_.left) + " LEFT", cx, b.y1 + 22, Font::Body, Align::Center, palette::kDialogText);
}

AutoChoice::AutoChoice(int games) : Control(auto_choice_name(games)), games_(games) {
    set_sprite(auto_choice_name(games));
    layer = layers::kAutoPlay;
}

void AutoChoice::on_touch() {
    feedback();
    if (auto* owner = room().find_as<AutoPlay>(kAutoPlayName)) {
        owner->begin(games_);
    }
}

void AutoChoice::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "AUTO " + std::to_string(games_) + " GAMES", false, false, "AUTO GAMES");
    // Read with AUTO, which opened it, not where it stands over the board.
    sheet.read_after(std::string(kAutoPlayName));
}

}  // namespace ardessa
