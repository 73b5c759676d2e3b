// The paytable and settlement over every pair of spots and hits: what is
// paid, which sound plays, which statistics move and which keys are saved.
#include "play/paytable.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/settlement.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

// clang-format off
// Multipliers by spots 2..10 and hits 0..10; 0 pays nothing.
constexpr int kPays[11][11] = {
    {}, {},
    {0, 0, 15},
    {0, 0, 2, 48},
    {0, 0, 2, 5, 100},
    {0, 0, 0, 3, 13, 838},
    {0, 0, 0, 3, 4, 75, 1660},
    {0, 0, 0, 1, 2, 22, 422, 7000},
    {0, 0, 0, 0, 2, 13, 100, 1670, 10000},
    {0, 0, 0, 0, 1, 6, 44, 362, 4700, 10000},
    {0, 0, 0, 0, 0, 5, 24, 146, 1000, 4500, 10000},
};
// clang-format on
constexpr int kLowest[11] = {0, 0, 2, 2, 2, 3, 3, 3, 4, 4, 5};

bool jackpot(int spots, int hits) { return (spots >= 6 && hits == spots) || (spots == 10 && hits >= 9); }

TEST(Paytable, MultipliersAndLowestPayingHits) {
    for (int spots = 0; spots <= 12; ++spots) {
        SCOPED_TRACE("spots " + std::to_string(spots));
        const bool known = spots >= 2 && spots <= 10;
        EXPECT_EQ(lowest_paying_hits(spots), known ? std::optional<int>(kLowest[spots]) : std::nullopt);
        for (int hits = -1; hits <= 11; ++hits) {
            SCOPED_TRACE("hits " + std::to_string(hits));
            const int want = known && hits >= 0 && hits <= spots ? kPays[spots][hits] : 0;
            EXPECT_EQ(multiplier(spots, hits), want ? std::optional<int>(want) : std::nullopt);
        }
    }
}

struct RecordingStorage final : Storage {
    double read(std::string_view, std::string_view) const override { return 0; }
    bool contains(std::string_view, std::string_view) const override { return false; }
    void write_group(std::span<const SaveValue> values) override {
        std::vector<std::pair<std::string, std::string>> g;
        for (const auto& v : values) g.emplace_back(std::string(v.section), std::string(v.key));
        groups.push_back(g);
    }
    std::vector<std::vector<std::pair<std::string, std::string>>> groups;
};

// Settles the one card of `s` as a card of `numberspicked` spots and `hit`
// hits, its pay the game's.
SettleOutcome settle_spots(GameState& s) {
    Card& c = s.cards.at(0);
    c.spots = s.numberspicked;
    c.hits = s.hit;
    const SettleOutcome out = settle_card(s, c);
    s.paid = c.paid;
    return out;
}

GameState table_state(int spots, int hits) {
    GameState s;
    s.sound = 1;
    s.numberspicked = spots;
    s.hit = hits;
    s.bet = 3;
    s.denom2 = 0.05;
    s.credit = 100.10;
    s.ispicking = 1;
    s.gameover = 1;
    s.runthru = 1;
    s.overall = -2.5;
    s.bestwin = 1.50;
    s.z.fill(7);
    s.drawn.add(7);
    for (int i = 2; i <= 10; ++i) s.spot_result(i) = 1.25;
    return s;
}

using KeySet = std::set<std::pair<std::string, std::string>>;

KeySet expected_keys(int spots, bool win) {
    KeySet k;
    const std::string spot = "ball" + std::to_string(spots);
    if (win) {
        k = {{"fakemoney", "credit"},
             {"fakemoney", "wins"},
             {"fakemoney", "bestwin"},
             {"fakemoney", "overall"},
             {"stats", spot}};
        if (spots == 10)
            for (const char* key :
                 {"ball10games", "ball10h4", "ball10h5", "ball10h6", "ball10h7", "ball10h8", "ball10h9", "ball10h10"})
                k.insert({"stats", key});
    } else {
        k = {{"fakemoney", "losses"}, {"fakemoney", "overall"}, {"fakemoney", "zerohits"}, {"stats", spot}};
        if (spots == 10)
            for (const char* key : {"ball10h0", "ball10h4", "ball10games"}) k.insert({"stats", key});
    }
    return k;
}

TEST(Settlement, EveryPairPaysBetTimesMultiplierWithItsSoundStatisticsAndKeys) {
    for (int spots = 2; spots <= 10; ++spots) {
        for (int hits = 0; hits <= spots; ++hits) {
            SCOPED_TRACE("spots " + std::to_string(spots) + " hits " + std::to_string(hits));
            GameState s = table_state(spots, hits);
            const SettleOutcome out = settle_spots(s);
            const int m = kPays[spots][hits];
            const bool win = m > 0;
            const long long won_cents = 3LL * m * 5;  // bet 3 at 5 cents
            const long long stake_cents = 15;

            EXPECT_EQ(out.win, win);
            EXPECT_EQ(win, hits >= kLowest[spots]);
            EXPECT_EQ(out.sound,
                      !win ? SettleSound::Lose : (jackpot(spots, hits) ? SettleSound::WinJackpot : SettleSound::Win));
            EXPECT_EQ(s.paid, 3LL * m);
            EXPECT_EQ(to_cents(s.credit), 10010 + won_cents);
            EXPECT_EQ(s.wins, win ? 1 : 0);
            EXPECT_EQ(s.losses, win ? 0 : 1);
            EXPECT_EQ(to_cents(s.overall), -250 + (win ? won_cents : 0) - stake_cents);
            EXPECT_EQ(to_cents(s.spot_result(spots)), 125 + (win ? won_cents : 0) - stake_cents);
            for (int other = 2; other <= 10; ++other) {
                if (other != spots) {
                    EXPECT_EQ(to_cents(s.spot_result(other)), 125);
                }
            }
            EXPECT_EQ(to_cents(s.bestwin), win && won_cents > 150 ? won_cents : 150);
            EXPECT_EQ(s.zerohits, !win && hits == 0 ? 1 : 0);
            EXPECT_EQ(s.ball10games, spots == 10 ? 1 : 0);
            for (int h = 0; h <= 10; ++h) {
                const double* c = s.ball10h(h);
                if (!c) continue;
                const bool counted = spots == 10 && h == hits && (win || h == 0 || h == 4);
                EXPECT_EQ(*c, counted ? 1 : 0) << "ball10h" << h;
            }

            RecordingStorage storage;
            save_keys(storage, s, out.keys);
            ASSERT_EQ(storage.groups.size(), 1u);
            EXPECT_EQ(storage.groups[0].size(), out.keys.size());  // no key twice
            EXPECT_EQ(KeySet(storage.groups[0].begin(), storage.groups[0].end()), expected_keys(spots, win));

            // Left for the close of the game.
            EXPECT_EQ(s.ispicking, 1);
            close_game(s);
            EXPECT_EQ(s.ispicking, 0);
            EXPECT_EQ(s.runthru, 0);
            EXPECT_EQ(s.gameover, 1);
            EXPECT_EQ(s.credits, credits_of(s.credit, 5));
            for (int i = 1; i <= kBalls; ++i) EXPECT_EQ(s.z[static_cast<std::size_t>(i)], 0);
            EXPECT_TRUE(s.drawn.empty());
        }
    }
}

TEST(Settlement, MoneyExamples) {
    struct Case {
        int spots, hits, bet;
        double denom2;
        long long paid, credit_gain_cents;
    } cases[] = {
        {5, 4, 2, 0.05, 26, 130},  // 26 credits at 5 cents is $1.30
        {2, 2, 1, 0.01, 15, 15},
        {7, 3, 4, 0.25, 4, 100},  // the stake back, still a win
        {10, 10, 10, 1, 100000, 10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + "/" + std::to_string(c.hits));
        GameState s;
        s.numberspicked = c.spots;
        s.hit = c.hits;
        s.bet = c.bet;
        s.denom2 = c.denom2;
        s.credit = 20.21;
        settle_spots(s);
        EXPECT_EQ(s.paid, c.paid);
        EXPECT_EQ(to_cents(s.credit), 2021 + c.credit_gain_cents);
    }
}

TEST(Settlement, WinOfTheStakeLeavesTheResultsAndAnEqualWinLeavesBestwin) {
    GameState s;
    s.numberspicked = 7;
    s.hit = 3;
    s.bet = 4;
    s.denom2 = 0.25;
    s.bestwin = 1.00;
    s.overall = 3.10;
    s.ball7 = -0.70;
    const SettleOutcome out = settle_spots(s);
    EXPECT_TRUE(out.win);
    EXPECT_EQ(s.wins, 1);
    EXPECT_EQ(to_cents(s.overall), 310);
    EXPECT_EQ(to_cents(s.ball7), -70);
    EXPECT_EQ(to_cents(s.bestwin), 100);
    // bestwin is saved with every win, changed or not.
    EXPECT_NE(std::find(out.keys.begin(), out.keys.end(), SaveKey::bestwin), out.keys.end());
}

TEST(Settlement, SpotCountsOutsideTheTablePayNothingAndTouchNoSpotRecord) {
    for (int spots : {-3, 0, 1, 11, 80}) {
        for (int hits : {0, 1, 5, 11}) {
            SCOPED_TRACE(std::to_string(spots) + "/" + std::to_string(hits));
            GameState s;
            s.numberspicked = spots;
            s.hit = hits;
            s.bet = 2;
            s.denom2 = 0.1;
            s.credit = 50;
            const SettleOutcome out = settle_spots(s);
            EXPECT_FALSE(out.win);
            EXPECT_EQ(out.sound, SettleSound::Lose);
            EXPECT_EQ(s.paid, 0);
            EXPECT_EQ(to_cents(s.credit), 5000);
            EXPECT_EQ(s.losses, 1);
            EXPECT_EQ(to_cents(s.overall), -20);
            for (int i = 2; i <= 10; ++i) EXPECT_EQ(s.spot_result(i), 0);
            EXPECT_EQ(s.ball10games, 0);
            const KeySet want = {{"fakemoney", "losses"}, {"fakemoney", "overall"}, {"fakemoney", "zerohits"}};
            RecordingStorage storage;
            save_keys(storage, s, out.keys);
            EXPECT_EQ(KeySet(storage.groups[0].begin(), storage.groups[0].end()), want);
        }
    }
}

}  // namespace
}  // namespace ardessa
