// What the lab's battery counts over a chunk of games played in order, and
// what it keeps of the chunk's two ends so that the order-dependent tests
// (serial correlation, runs, gaps) see the chunks joined into one sequence.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "play/paytable.hpp"
#include "state/game_state.hpp"

namespace ardessa::sim {

inline constexpr int kPairs = kNumbers * (kNumbers - 1) / 2;  // 3,160
inline constexpr int kGapCells = 40;                           // gaps 0 to 39 games, then 40 or more
inline constexpr int kCouponCells = 120;                       // 0 to 119 games, then 120 or more
inline constexpr int kTriples = 6;                             // balls 1-3, 4-6, ... 16-18
inline constexpr int kSpotCards = kMaxSpots - kMinSpots + 1;   // cards of 2 to 10 spots

// The numbers of one draw, number k at bit k - 1.
struct DrawnSet {
    std::uint64_t low = 0, high = 0;
    bool has(int k) const { return k <= 64 ? (low >> (k - 1)) & 1 : (high >> (k - 65)) & 1; }
    friend bool operator==(const DrawnSet&, const DrawnSet&) = default;
};

// The wins and losses of one card in a chunk, with its ends for joining.
struct WinRuns {
    std::uint64_t games = 0, wins = 0, runs = 0;
    bool first = false, last = false;
    void add(bool win) {
        if (games == 0 || win != last) ++runs;
        if (games == 0) first = win;
        last = win;
        ++games;
        wins += win ? 1 : 0;
    }
};

// The sums over a chunk: what adds up in any order.
struct BatterySums {
    std::uint64_t games = 0;
    std::array<std::array<std::uint64_t, kNumbers>, kBalls> positions{};  // [ball - 1][number - 1]
    std::array<std::uint64_t, kNumbers> numbers{};
    std::array<std::uint64_t, kPairs> pairs{};
    std::array<std::uint64_t, kNumbers> both{};  // number drawn in a game and the next, within the chunk
    std::array<std::array<std::uint64_t, kMaxSpots + 1>, kSpotCards> hits{};
    std::array<std::array<std::uint64_t, kGapCells + 1>, kNumbers> gaps{};  // within the chunk
    std::array<std::uint64_t, kCouponCells + 1> coupon{};
    std::array<std::array<std::uint64_t, 6>, kTriples> order{};
    void add(const BatterySums& b);
};

// A chunk's ends: its first and last draws, where each number was first and
// last seen (-1: not in this chunk), and its cards' runs.
struct ChunkEnds {
    std::uint64_t games = 0;
    DrawnSet first, last;
    std::array<std::int64_t, kNumbers> first_seen{}, last_seen{};
    std::array<WinRuns, kSpotCards> runs{};
};

// The index of the pair {a, b} of numbers 1 to 80, a != b, from 0 to 3,159.
int pair_index(int a, int b);

// Counts one chunk's games, one draw at a time, into its sums and ends: the
// twenty numbers in drawn order, and the cards of 2 to 10 spots whose wins
// and hits are counted (the card of c spots holding the first c numbers of
// `marks`). Coupon-collector trials are counted up to a number fixed at the
// start (a trial cut off by the chunk's end would favour the short ones);
// `needs_more_trials` says whether the chunk must draw on for them alone, and
// `add_trial_draw` takes those draws.
class BatteryRecorder {
public:
    using Draw = std::array<int, kBalls>;
    BatteryRecorder(const std::array<int, kMaxSpots>& marks, std::uint64_t coupon_trials, BatterySums& sums,
                    ChunkEnds& ends);
    void add_game(const Draw& z);
    bool needs_more_trials() const { return trials_ < trials_due_; }
    void add_trial_draw(const Draw& z);
    // The chunk's last game is in.
    void finish();
    // No draw comes after the chunk (a stream read from a file ends there):
    // each trial still due, the one under way and those not begun, counts as
    // not done within the longest cell.
    void end_of_stream();

private:
    void coupon_step(const DrawnSet& d);

    std::array<DrawnSet, kSpotCards> cards_{};
    std::uint64_t trials_due_, trials_ = 0;
    BatterySums& sums_;
    ChunkEnds& ends_;
    DrawnSet collected_, previous_;
    int trial_games_ = 0;
    std::uint64_t game_ = 0;
};

// The set of numbers of a draw.
DrawnSet drawn_set(const std::array<int, kBalls>& z);

// f(k) for every number k of the set, in order.
template <class F>
void each_number(const DrawnSet& d, F&& f) {
    for (std::uint64_t w = d.low; w; w &= w - 1) f(std::countr_zero(w) + 1);
    for (std::uint64_t w = d.high; w; w &= w - 1) f(std::countr_zero(w) + 65);
}

}  // namespace ardessa::sim
