// Autoplay's rules: what interrupts it, and which settled games stop it. A
// game stops it exactly when it earns the big show or the jackpot's, since
// both ask the same rules.
#include "play/autoplay.hpp"

#include <gtest/gtest.h>

#include <string>

#include "play/paytable.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/game/celebration_tier.hpp"

namespace ardessa {
namespace {

TEST(AutoplayRules, AnyTouchKeyBackOrTimeAwayInterruptsIt) {
    EXPECT_FALSE(interrupts_autoplay(FrameInput{}));
    FrameInput touch, key, back, away;
    touch.touches.push_back({10, 10});
    key.keys.push_back(Key::Other);
    back.back = true;
    away.was_away = true;
    for (const FrameInput& in : {touch, key, back, away}) EXPECT_TRUE(interrupts_autoplay(in));
}

TEST(AutoplayRules, ABigWinOrTheJackpotStopsIt) {
    struct Case {
        int spots, hits, bet;
        bool stops;
    } cases[] = {
        {4, 4, 1, true},    // 100 times the bet: just big
        {4, 4, 10, true},   //
        {6, 5, 10, false},  // 75 times
        {8, 6, 3, true},    // 100 times
        {7, 5, 10, false},  // 22 times
        {6, 6, 1, true},    // the jackpot
        {10, 9, 1, true},   // the jackpot
        {10, 8, 1, true},   // 1000 times, no jackpot
        {5, 5, 2, true},    // 838 times, no jackpot
        {2, 2, 10, false},  // 15 times
        {3, 3, 10, false},  // 48 times
        {10, 3, 10, false}, // a loss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + " spots, " + std::to_string(c.hits) + " hits, bet " +
                     std::to_string(c.bet));
        const long long paid = static_cast<long long>(c.bet) * multiplier(c.spots, c.hits).value_or(0);
        EXPECT_EQ(stops_autoplay(c.spots, c.hits, c.bet, paid), c.stops);
    }
}

TEST(AutoplayRules, ItStopsOnExactlyTheGamesThatEarnTheBigShowOrTheJackpots) {
    for (int spots = kMinSpots; spots <= kMaxSpots; ++spots)
        for (int hits = 0; hits <= spots; ++hits)
            for (int bet = 1; bet <= 10; ++bet) {
                const long long paid = static_cast<long long>(bet) * multiplier(spots, hits).value_or(0);
                const CelebrationTier tier = celebration_tier(spots, hits, bet, paid);
                EXPECT_EQ(stops_autoplay(spots, hits, bet, paid),
                          tier == CelebrationTier::Big || tier == CelebrationTier::Jackpot)
                    << spots << " spots, " << hits << " hits, bet " << bet;
                EXPECT_EQ(tier == CelebrationTier::Jackpot, is_jackpot(spots, hits));
                EXPECT_EQ(is_jackpot(spots, hits), settle_sound(spots, hits) == SettleSound::WinJackpot);
            }
}

// The count of games left, as a run of autoplay plays it off: each settled
// game is one fewer, and none follows the last, a stop asked for or a game
// that stops it by itself.
TEST(AutoplayRules, ARunCountsItsGamesOffAndEndsOnTheLastAStopOrABigWin) {
    GameState quiet;  // a settled game of one card that won nothing
    quiet.bet = 1;
    quiet.cards[0].spots = 5;
    quiet.cards[0].hits = 1;
    AutoplayRun run = begin_autoplay(3);
    EXPECT_EQ(run.left, 3);
    EXPECT_TRUE(autoplay_plays_on(run, quiet));
    EXPECT_TRUE(autoplay_plays_on(run, quiet));
    EXPECT_FALSE(autoplay_plays_on(run, quiet));
    EXPECT_EQ(run.left, 0);

    run = begin_autoplay(5);
    run.stopping = true;
    EXPECT_FALSE(autoplay_plays_on(run, quiet));
    EXPECT_EQ(run.left, 4);

    GameState big = quiet;  // 4 of 4: 100 times the bet
    big.cards[0] = Card{};
    big.cards[0].spots = 4;
    big.cards[0].hits = 4;
    big.paid = 100;
    run = begin_autoplay(5);
    EXPECT_FALSE(autoplay_plays_on(run, big));
}

}  // namespace
}  // namespace ardessa
