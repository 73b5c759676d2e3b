#include "screens/game/start_roll.hpp"

#include "platform/runtime/frames.hpp"
#include "play/cards.hpp"
#include "play/draw.hpp"
#include "play/game_record.hpp"
#include "play/paytable.hpp"
#include "play/settlement.hpp"
#include "records/record_text.hpp"
#include "screens/announcements.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/game/panel.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/game/tube.hpp"
#include "state/money.hpp"
#include "state/save_file.hpp"

namespace ardessa {

inline constexpr double kLeftColumnX = 200;
// How long the device buzzes for a win, in milliseconds.
inline constexpr int kWinBuzz = 60;
inline constexpr int kJackpotBuzz = 200;
inline constexpr double kRightColumnX = 240;

namespace {

// Frames between two balls at the speed setting.
int ball_interval(int speedpick) { return seconds_to_frames(ball_interval_seconds(speedpick)); }

}  // namespace

StartRoll::StartRoll() : Control("StartRoll") { set_sprite("StartRoll"); }

// A quick pick still placing numbers holds START back, so that the board
// changes during a draw only through the draw. With no random source there
// is nothing to draw from.
bool StartRoll::disabled() const {
    const GameState& s = state();
    return start_disabled(s) || quick_pick_running(room()) || game().draws_off();
}

void StartRoll::on_step() { show_frame(disabled() && !can_hurry() ? 1 : 0); }

bool StartRoll::can_hurry() const {
    const GameState& s = state();
    return hurries_ && s.ispicking == 1 && s.gameover == 0 && !timer_pending(SettleTimer);
}

// Every ball left, at once, each as its tick would have dropped it.
void StartRoll::hurry() {
    feedback();
    if (timer_pending(ClearTimer)) {
        cancel_timer(ClearTimer);
        clear_tube(room(), state());
    }
    cancel_timer(LaunchTimer);
    cancel_timer(BallTimer);
    // A number source that gives no new number is tried no longer than a draw could take.
    for (int tries = 0; tries < 100000 && !timer_pending(SettleTimer); ++tries) ball_tick(true);
}

void StartRoll::on_touch() {
    if (can_hurry()) return hurry();
    if (game().draws_off()) game().announce(kDrawsOffText);
    if (disabled()) return;
    GameState& s = state();
    feedback();
    const StartOutcome start = start_game(s);
    money_before_ = start.money_before;
    top_up_ = start.top_up;
    if (start.further) {
        set_timer(ClearTimer, 1);
        remove_crown(room());
    }
    if (top_up_ > 0) game().announce(top_up_announcement(top_up_));
    // The game under way reaches the record before its stake reaches the
    // save: a draw cut off by a kill or a power cut is then recorded as such.
    note_under_way(s);
    SaveFile(services().storage).write(s, {SaveKey::credit});
    set_timer(LaunchTimer, 1);
}

void StartRoll::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "START", disabled() && !can_hurry());
}

void StartRoll::on_timer(int id) {
    switch (id) {
        case LaunchTimer:
            set_timer(BallTimer, ball_interval(state().speedpick));
            break;
        case ClearTimer:
            clear_tube(room(), state());
            break;
        case BallTimer:
            ball_tick();
            break;
        case SettleTimer:
            settle();
            break;
        default:
            break;
    }
}

void StartRoll::ball_tick(bool hurried) {
    GameState& s = state();
    const BallTick tick = ardessa::ball_tick(s, [this] { return next_number(); });
    switch (tick) {
        case BallTick::Over:
            // One interval after the last ball the board locks; settlement follows.
            set_timer(SettleTimer, 1);
            return;
        case BallTick::Repeat:
            if (!hurried) set_timer(BallTimer, 1);
            return;
        case BallTick::Hit:
        case BallTick::Miss: {
            const int p = s.z[static_cast<std::size_t>(s.marked)];
            // A ball hits when a played card holds it.
            const bool hit = ball_on_cards(s, p);
            note_under_way(s);
            spawn_ball(room(), p, s.leftside == 1 ? kLeftColumnX : kRightColumnX, 0, hit);
            play_effect(hit ? "Ding" : "Dong");
            if (ball_said(game().telling(), hit, autoplay_running(room())))
                game().announce(ball_announcement(s, s.marked, p, hit));
            if (!hurried) set_timer(BallTimer, ball_interval(s.speedpick));
            return;
        }
    }
}

int StartRoll::next_number() { return source_ ? source_() : draw_number(game().rng()); }

void StartRoll::settle() {
    GameState& s = state();
    spawn_crown(room());
    // The record first: it is the save's journal, so the save never counts
    // a game the record does not hold (start-up replays one the save missed).
    const GameOutcome out = settle_game(s);
    play_effect(sound_name(out.sound));
    tell_result(out.sound == SettleSound::WinJackpot);
    record(s);
    save_keys(services().storage, s, out.keys);
    close_game(s);
}

// What a watching player hears of the game just settled, and a buzz for a
// win beyond the stake, with the win's sound (the sound switch silences both).
void StartRoll::tell_result(bool jackpot) {
    const GameState& s = state();
    game().announce(result_announcement(s, jackpot), jackpot);
    const bool beyond_stake = !cards_returned_no_more_than_stake(s);
    if (s.sound == 1 && beyond_stake) game().vibrate(jackpot ? kJackpotBuzz : kWinBuzz);
}

void StartRoll::note_under_way(const GameState& s) {
    if (LineLog* history = services().history)
        history->set_trailing(record_json(record_of_game_under_way(s, money_before_, top_up_, game().record_time())));
}

void StartRoll::record(const GameState& s) {
    Services& sv = services();
    if (!sv.history) return;
    sv.history->append(record_json(record_of_settled_game(s, money_before_, top_up_, game().record_time())));
}

}  // namespace ardessa
