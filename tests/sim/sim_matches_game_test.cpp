// The simulator plays the game's own rules: for the same seed and the same
// use of the generator, its table picks the same numbers by Quick Pick and
// draws the same twenty, with the same hits and payment, as the game on the
// game screen does frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_fixture.hpp"
#include "screens/multi/card_places.hpp"
#include "sim_cards.hpp"
#include "sim_table.hpp"

namespace ardessa::test {
namespace {

std::vector<int> marked_numbers(const GameState& s) {
    std::vector<int> out;
    for (int k = 1; k <= kNumbers; ++k)
        if (s.n[static_cast<std::size_t>(k)] == Marked || s.n[static_cast<std::size_t>(k)] == Hit) out.push_back(k);
    return out;
}

std::vector<int> drawn_numbers(const GameState& s) { return std::vector<int>(s.z.begin() + 1, s.z.end()); }

TEST(SimMatchesGame, QuickPickAndTheDrawsAreTheGamesOwn) {
    for (const std::uint64_t seed : {3ULL, 77ULL, 123456789ULL}) {
        for (const int spots : {2, 7, 10}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(spots) + " spots");
            HarnessOptions o;
            o.seed = seed;
            Table t(o);
            t.s().speedpick = 3;
            t.bet(1);
            for (int k = 1; k <= spots; ++k) t.tap_tile(k);
            t.tap("QuickPick");
            ASSERT_TRUE(t.run_until([&] { return !t.pick().running(); }));

            sim::SimTable table(spots, seed);
            EXPECT_EQ(marked_numbers(t.s()), marked_numbers(table.state()));

            for (int game = 1; game <= 3; ++game) {  // the first game of the visit, then repeats
                SCOPED_TRACE("game " + std::to_string(game));
                t.tap("StartRoll");
                ASSERT_TRUE(t.until_locked());
                table.draw();
                EXPECT_EQ(drawn_numbers(t.s()), drawn_numbers(table.state()));
                EXPECT_EQ(t.s().hit, table.state().hit);
                const double wins = t.s().wins;
                ASSERT_TRUE(t.until_settled());
                const bool won = table.settle();
                EXPECT_EQ(t.s().paid, table.state().paid);
                EXPECT_EQ(t.s().wins > wins, won);
            }
        }
    }
}

// Four cards: the game's four-card screen played frame by frame, and the
// simulator's table, pick the same numbers for every card, draw the same and
// pay each card the same, game after game.
TEST(SimMatchesGame, FourCardsAreTheGamesOwn) {
    for (const std::uint64_t seed : {5ULL, 901ULL}) {
        for (const int spots : {3, 8}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(spots) + " spots");
            HarnessOptions o;
            o.seed = seed;
            Harness h(o);
            h.enter_cards();
            h.state().speedpick = 3;
            h.state().credit = 500;
            sim::CardsTable table(spots, kMultiCardCount, RngSeed::of_number(seed));
            const auto tap = [&](const std::string& name) {
                h.touch(name);
                h.frames(1);
            };
            tap("BetOne");
            for (int game = 1; game <= 3; ++game) {
                SCOPED_TRACE("game " + std::to_string(game));
                if (game > 1) tap("BetOne");  // the re-bet that opens the cards again
                for (int i = 0; i < kMultiCardCount; ++i) {
                    tap("CardTab" + std::to_string(i + 1));
                    for (int k = 1; k <= spots && h.state().numberspicked < spots; ++k)
                        if (h.state().n[static_cast<std::size_t>(k)] == Blank) tap("Normal" + std::to_string(k));
                    tap("QuickPick");
                    for (int f = 0; f < 100 && h.room().find_as<QuickPick>("QuickPick")->running(); ++f) h.frames(1);
                }
                tap("StartRoll");
                for (int f = 0; f < 3000 && h.state().ispicking == 1; ++f) h.frames(1);
                ASSERT_EQ(h.state().ispicking, 0);
                table.play();
                ASSERT_EQ(h.state().cards.size(), table.state().cards.size());
                for (std::size_t i = 0; i < table.state().cards.size(); ++i) {
                    EXPECT_EQ(h.state().cards[i].marks, table.state().cards[i].marks) << "card " << i + 1;
                    EXPECT_EQ(h.state().cards[i].hits, table.state().cards[i].hits);
                    EXPECT_EQ(h.state().cards[i].paid, table.state().cards[i].paid);
                }
                EXPECT_EQ(h.state().paid, table.state().paid);
                EXPECT_EQ(h.state().wins, table.state().wins);
                EXPECT_EQ(h.state().losses, table.state().losses);
            }
        }
    }
}

}  // namespace
}  // namespace ardessa::test
