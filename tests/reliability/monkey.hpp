// The monkey: random touches, keys, Back presses, screen changes and relaunches on
// the real game (headless, in this process), with the game's invariants
// checked after every frame:
//  - the marked count matches the board (but while a quick pick places its
//    numbers), one marker per marked number and none elsewhere;
//  - every draw is 20 distinct numbers, and the board shows them;
//  - the bet stays within 0 to 10;
//  - every change of money is a stake (with the $500 top-up below $20), a
//    payout of bet x multiplier credits, or the starting grant, and the
//    record moves with it;
//  - at most one end-of-draw decoration, in the theme's look, and one rate
//    prompt, which shows once in the life of a save;
//  - every settled game is recorded as it was played (the numbers marked
//    and drawn, bet, hits, payout, money before and after);
//  - a relaunch reads back every value the game had, and every game recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "state/game_state.hpp"
#include "support/harness.hpp"

namespace ardessa::reliability {

struct MonkeyCounts {
    long long frames = 0, touches = 0, keys = 0, backs = 0, relaunches = 0;
    long long starts = 0, games = 0, wins = 0, top_ups = 0, grants = 0, quick_picks = 0, rate_prompts = 0;
    long long abandoned = 0;  // draws left unfinished by going home or a relaunch
    long long card_games = 0;  // games started on the four-card screen
};

class Monkey {
public:
    explicit Monkey(std::uint64_t seed);
    ~Monkey();

    // Runs that many frames, or up to the first broken invariant (false).
    bool run(long long frames);
    const MonkeyCounts& counts() const { return counts_; }
    // What broke, and where.
    const std::string& failure() const { return failure_; }

private:
    std::uint64_t next();
    void act();
    void relaunch();
    bool check();
    bool check_frame();
    bool fail(const std::string& what);

    std::uint64_t rng_;
    std::unique_ptr<test::Harness> h_;
    GameState before_;
    std::string room_before_;
    bool prompt_shown_ = false;  // the rate prompt was up last frame
    std::string burst_target_;   // a control touched again and again
    int burst_left_ = 0;
    double start_credit_ = 0;     // the money before the last START
    long long start_top_up_ = 0;  // what it added first, in cents
    long long start_cards_ = 0;   // the cards it staked (the classic board is one)
    std::size_t recorded_ = 0;    // games in the record after the last frame
    MonkeyCounts counts_;
    std::string failure_;
};

}  // namespace ardessa::reliability
