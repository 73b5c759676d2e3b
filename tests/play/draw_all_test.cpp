// The whole draw at once (what the simulator plays) against the game's draw
// tick after tick: from the same state and the same generator they leave
// every variable, tile, list place and set bit the same, and the generator
// at the same byte, whatever the state the draw starts from.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "play/draw.hpp"

namespace ardessa::test {
namespace {

// Everything the draw may touch, as text, named, to compare and print.
std::vector<std::pair<std::string, std::string>> everything(const GameState& s) {
    std::vector<std::pair<std::string, std::string>> out;
    for_each_scalar(s, [&](const char* name, const auto& v) { out.emplace_back(name, std::to_string(v)); });
    for (int k = 0; k <= kNumbers; ++k) {
        out.emplace_back("n[" + std::to_string(k) + "]", std::to_string(s.n[static_cast<std::size_t>(k)]));
        out.emplace_back("hitball[" + std::to_string(k) + "]", std::to_string(s.hitball[static_cast<std::size_t>(k)]));
    }
    for (int k = 1; k <= kNumbers; ++k) out.emplace_back("drawn " + std::to_string(k), s.drawn.has(k) ? "1" : "0");
    for (int i = 0; i <= kBalls; ++i)
        out.emplace_back("z[" + std::to_string(i) + "]", std::to_string(s.z[static_cast<std::size_t>(i)]));
    return out;
}

struct Start {
    const char* name;
    int spots;     // numbers 1 to spots marked
    int balls_in;  // balls already drawn (numbers 80, 79, ... in order)
    int same;      // `same` when the draw starts
    int leftside;  // the column when the draw starts
    int odd_tile;  // a tile of no known state, left on number 40 (0: none)
};

GameState start_state(const Start& c) {
    GameState s;
    for (int k = 1; k <= c.spots; ++k) s.n[static_cast<std::size_t>(k)] = Marked;
    s.numberspicked = c.spots;
    if (c.odd_tile != 0) s.n[40] = c.odd_tile;
    for (int i = 1; i <= c.balls_in; ++i) {  // unmarked numbers, from 80 down
        s.marked = i;
        pick_ball(s, kNumbers + 1 - i);
    }
    s.same = c.same;
    s.leftside = c.leftside;
    s.tempsound = 1;
    s.ispicking = 1;
    return s;
}

TEST(DrawAll, LeavesTheStateAndTheGeneratorAsTheTicksDo) {
    const Start starts[] = {
        {"a fresh board of 2", 2, 0, 0, 0, 0},
        {"a fresh board of 10", 10, 0, 0, 0, 0},
        {"a draw seven balls in", 6, 7, 0, 1, 0},
        {"a draw nineteen balls in", 4, 19, 0, 0, 0},
        {"a draw twenty balls in: nothing left to draw", 4, 20, 0, 1, 0},
        {"same left at 1", 5, 0, 1, 0, 0},
        {"the column at a value of no side", 3, 0, 0, 7, 0},
        {"a tile of no known state", 8, 0, 0, 0, 9},
    };
    int repeats_seen = 0, draws_without_repeat = 0;
    for (const Start& c : starts) {
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            GameState ticks = start_state(c);
            GameState at_once = ticks;
            Rng ticks_rng(seed), at_once_rng(seed);
            int repeats = 0;
            for (;;) {
                const BallTick t = ball_tick(ticks, [&] { return draw_number(ticks_rng); });
                if (t == BallTick::Over) break;
                if (t == BallTick::Repeat) ++repeats;
            }
            draw_all(at_once, at_once_rng);
            ASSERT_EQ(everything(ticks), everything(at_once));
            ASSERT_TRUE(ticks.drawn == at_once.drawn) << "the sets hold the same numbers, not the same bytes";
            ASSERT_EQ(ticks_rng.word(), at_once_rng.word()) << "the generators part";
            (repeats > 0 ? repeats_seen : draws_without_repeat) += c.same == 1 ? 1 : 0;
        }
    }
    // `same` is left 0 by a repeat only: both kinds of draw were tried with it at 1.
    EXPECT_GT(repeats_seen, 0);
    EXPECT_GT(draws_without_repeat, 0);
}

}  // namespace
}  // namespace ardessa::test
