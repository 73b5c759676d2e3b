// A short monkey run on the real game: random touches, Back presses, screen
// changes and relaunches, every invariant checked after every frame (the
// long run is ardessa_monkey).
#include "reliability/monkey.hpp"

#include <gtest/gtest.h>

namespace ardessa::reliability {
namespace {

TEST(Monkey, RandomPlayBreaksNoInvariant) {
    long long games = 0, starts = 0, relaunches = 0, grants = 0, top_ups = 0, card_games = 0;
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Monkey monkey(seed);
        EXPECT_TRUE(monkey.run(20000)) << monkey.failure();
        games += monkey.counts().games;
        starts += monkey.counts().starts;
        relaunches += monkey.counts().relaunches;
        grants += monkey.counts().grants;
        top_ups += monkey.counts().top_ups;
        card_games += monkey.counts().card_games;
    }
    // It really played: games settled, launches ended and begun again.
    EXPECT_GT(games, 0);
    EXPECT_GE(starts, games);
    EXPECT_GT(relaunches, 0);
    EXPECT_EQ(grants, 1);  // the even seed's new player
    EXPECT_GT(top_ups, 0);
    EXPECT_GT(card_games, 0);  // the four cards were played too
}

}  // namespace
}  // namespace ardessa::reliability
