// The counts of the numbers drawn in recorded games: each draw counted once,
// what a fair draw expects, and the chi-square test of the counts, given only
// once there are games enough to judge.
#include "play/draw_counts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ardessa {
namespace {

// A game that drew `first` to `first` + 19 (wrapping past 80).
GameRecord game_from(int first) {
    GameRecord r;
    for (int i = 0; i < kBalls; ++i) r.drawn[static_cast<std::size_t>(i)] = (first - 1 + i) % kNumbers + 1;
    return r;
}

TEST(DrawCounts, EveryNumberOfEveryDrawIsCountedOnce) {
    const std::vector<GameRecord> games = {game_from(1), game_from(11), game_from(71)};
    const DrawCounts c = count_draws(games);
    EXPECT_EQ(c.games, 3u);
    struct Case {
        int number;
        std::uint64_t times;
    } cases[] = {{1, 2}, {10, 2}, {11, 2}, {20, 2}, {21, 1}, {30, 1}, {31, 0}, {70, 0}, {71, 1}, {80, 1}};
    for (const Case& k : cases) EXPECT_EQ(c.times[static_cast<std::size_t>(k.number)], k.times) << k.number;
    std::uint64_t all = 0;
    for (int k = 1; k <= kNumbers; ++k) all += c.times[static_cast<std::size_t>(k)];
    EXPECT_EQ(all, 3u * kBalls);
    EXPECT_EQ(c.times[0], 0u);
    EXPECT_EQ(count_draws({}).games, 0u);
}

// A draw cut off is no whole draw: it counts neither as a game nor its balls.
TEST(DrawCounts, AGameCutOffMidDrawIsNotCounted) {
    GameRecord cut = game_from(41);
    cut.interrupted = true;
    cut.balls = 3;
    const std::vector<GameRecord> games = {game_from(1), cut};
    const DrawCounts c = count_draws(games);
    EXPECT_EQ(c.games, 1u);
    EXPECT_EQ(c.times[41], 0u);
    EXPECT_EQ(c.times[1], 1u);
}

TEST(DrawCounts, ExpectedTimesAndDeviationsOfAFairDraw) {
    EXPECT_EQ(expected_times(200), 50);
    EXPECT_EQ(expected_times(7), 1.75);
    EXPECT_EQ(deviation(50, 200), 0);
    // One number's count over 200 games: sd = sqrt(200 x 1/4 x 3/4) = 6.124.
    EXPECT_NEAR(deviation(56, 200), 6 / std::sqrt(37.5), 1e-12);
    EXPECT_NEAR(deviation(38, 200), -12 / std::sqrt(37.5), 1e-12);
    EXPECT_EQ(deviation(3, 0), 0);
}

TEST(DrawCounts, TheTestWaitsForGamesEnoughThenAsksTheSimulatorsOwn) {
    EXPECT_EQ(kFewestGamesTested, 20u);  // every number expected five times
    std::vector<GameRecord> games;
    for (int i = 0; i < 19; ++i) games.push_back(game_from(1 + 20 * (i % 4)));
    EXPECT_FALSE(test_of_counts(count_draws(games)).has_value());

    // 20 games, each number exactly 5 times: as even as counts can be.
    games.push_back(game_from(61));
    const DrawCounts even = count_draws(games);
    const auto t = test_of_counts(even);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->df, 79);
    EXPECT_EQ(t->statistic, 0);
    EXPECT_EQ(t->p_value, 1);

    // The same numbers every game: as uneven as a draw can be.
    const std::vector<GameRecord> same(40, game_from(1));
    const auto skewed = test_of_counts(count_draws(same));
    ASSERT_TRUE(skewed.has_value());
    EXPECT_LT(skewed->p_value, 1e-12);
    const DrawCounts c = count_draws(same);
    const ChiSquare direct = uniformity_of_numbers(std::span(c.times).subspan(1), 40);
    EXPECT_EQ(skewed->statistic, direct.statistic);
    EXPECT_EQ(skewed->p_value, direct.p_value);
}

TEST(DrawCounts, ANumberOutsideTheBoardIsNotCounted) {
    GameRecord odd = game_from(1);
    odd.drawn[0] = 0;
    odd.drawn[1] = 81;
    odd.drawn[2] = -5;
    const DrawCounts c = count_draws(std::vector<GameRecord>{odd});
    std::uint64_t all = 0;
    for (const auto t : c.times) all += t;
    EXPECT_EQ(all, static_cast<std::uint64_t>(kBalls - 3));
}

}  // namespace
}  // namespace ardessa
