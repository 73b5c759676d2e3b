// The simulator's report: the same seed gives the same report on one
// thread or many, the runs of wins and losses survive being cut into
// chunks, and the JSON holds what an auditor's script reads.
#include "sim_report.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim_tally.hpp"
#include "simulation.hpp"

namespace ardessa::sim {
namespace {

// The report without the figures of time, which differ from run to run.
std::string timeless_json(SimResult r) {
    r.seconds = 0;
    r.threads = 0;
    return to_json(make_report(r));
}

TEST(SimReport, TheSameSeedGivesTheSameReportOnOneThreadOrMany) {
    // Not a whole number of chunks, so the last chunk of each spot count is short.
    const std::uint64_t games = 2 * kChunkGames + 1234;
    const SimResult one = simulate({games, 42, 1});
    const SimResult five = simulate({games, 42, 5});
    EXPECT_EQ(one.threads, 1);
    EXPECT_EQ(five.threads, 5);
    for (int k = 0; k < kSpotCounts; ++k) {
        SCOPED_TRACE("spots " + std::to_string(kMinSpots + k));
        EXPECT_EQ(one.spots[static_cast<std::size_t>(k)], five.spots[static_cast<std::size_t>(k)]);
        EXPECT_EQ(one.spots[static_cast<std::size_t>(k)].games, games);
    }
    EXPECT_EQ(timeless_json(one), timeless_json(five));
    EXPECT_NE(timeless_json(one), timeless_json(simulate({games, 43, 5})));
}

TEST(SimReport, AChunkIsTheGameWithItsOwnGenerator) {
    // Chunk 1 of three spots under seed 42 is a table of three Quick Pick
    // numbers whose generator has that chunk's own seed.
    const Tally t = play_chunk(3, stream_seed(42, 3, 1), 500);
    const SimResult r = simulate({kChunkGames + 500, 42, 2});
    Tally first = play_chunk(3, stream_seed(42, 3, 0), kChunkGames);
    first.add(t);
    EXPECT_EQ(r.spots[1], first);
    EXPECT_NE(stream_seed(42, 3, 1), stream_seed(42, 4, 1));
    EXPECT_NE(stream_seed(42, 3, 1), stream_seed(42, 3, 2));
    EXPECT_NE(stream_seed(42, 3, 1), stream_seed(43, 3, 1));
    // No chunk plays the game's own stream of that seed, nor another chunk's.
    EXPECT_NE(stream_seed(42, 2, 0), RngSeed::of_number(42));
    EXPECT_NE(stream_seed(42, 2, 1ULL << 40), stream_seed(42, 3, 0));
}

TEST(SimReport, RunsOfWinsAndLossesAreJoinedAcrossChunks) {
    const std::vector<bool> games = {true,  true, false, false, false, true, false,
                                     false, true, true,  true,  true,  false};
    Runs whole;
    for (bool w : games) whole.add(w);
    EXPECT_EQ(whole.longest_win, 4u);
    EXPECT_EQ(whole.longest_loss, 3u);
    for (std::size_t cut1 = 0; cut1 <= games.size(); ++cut1) {
        for (std::size_t cut2 = cut1; cut2 <= games.size(); ++cut2) {
            Runs a, b, c;
            for (std::size_t i = 0; i < games.size(); ++i) (i < cut1 ? a : i < cut2 ? b : c).add(games[i]);
            EXPECT_EQ(Runs::join(Runs::join(a, b), c), whole) << cut1 << " " << cut2;
        }
    }
    Runs wins;
    for (int i = 0; i < 5; ++i) wins.add(true);
    Runs more = wins;
    EXPECT_EQ(Runs::join(wins, more).longest_win, 10u);  // one run across the cut
    EXPECT_EQ(Runs::join(wins, more).first_run, 10u);
}

TEST(SimReport, TheJsonHoldsEverySpotCountWithItsReturnAndTests) {
    const SimResult r = simulate({20000, 7, 2});
    const Report report = make_report(r);
    const auto j = nlohmann::json::parse(to_json(report));
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["games"], 20000);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["threads"], 2);
    EXPECT_TRUE(j["games_per_second_per_thread"].is_number());
    EXPECT_GT(j["games_per_second_per_thread"].get<double>(), 0);
    ASSERT_TRUE(j["spots"].is_object());
    EXPECT_EQ(j["spots"].size(), 9u);
    for (int spots = 2; spots <= 10; ++spots) {
        SCOPED_TRACE(spots);
        const auto& s = j["spots"][std::to_string(spots)];
        ASSERT_TRUE(s.is_object());
        for (const char* key : {"rtp", "rtp_exact", "stderr", "z", "win_rate", "win_rate_exact"})
            EXPECT_TRUE(s[key].is_number()) << key;
        const SpotReport& want = report.spots[static_cast<std::size_t>(spots - 2)];
        EXPECT_EQ(s["rtp"].get<double>(), want.rtp);  // shortest text that reads back exactly
        EXPECT_EQ(s["rtp_exact"].get<double>(), want.rtp_exact);
        EXPECT_GT(s["stderr"].get<double>(), 0);
        EXPECT_LT(s["stderr"].get<double>(), 1);
        EXPECT_EQ(s["hits"]["observed"].size(), static_cast<std::size_t>(spots + 1));
        std::uint64_t n = 0;
        for (const auto& o : s["hits"]["observed"]) n += o.get<std::uint64_t>();
        EXPECT_EQ(n, 20000u);
        EXPECT_TRUE(s["hits"]["p_value"].is_number());
        EXPECT_EQ(s["numbers"]["counts"].size(), 80u);
        EXPECT_EQ(s["numbers"]["df"], 79);
        EXPECT_TRUE(s["longest_win_run"].is_number_unsigned());
        EXPECT_TRUE(s["longest_loss_run"].is_number_unsigned());
    }
    EXPECT_EQ(j["spots"]["2"]["rtp_exact_fraction"], "285/316");
}

TEST(SimReport, TheReturnIsTheMeanPayoutWithItsStandardError) {
    SimResult r;
    r.games = 4;
    Tally& t = r.spots[0];  // two spots: payouts 15, 0, 0, 15
    t.games = 4;
    t.paid = 30;
    t.paid_squares = 450;
    t.wins = 2;
    t.hits = {1, 1, 2};
    const SpotReport s = make_report(r).spots[0];
    EXPECT_DOUBLE_EQ(s.rtp, 7.5);
    // Sample variance (450 - 900 / 4) / 3 = 75; standard error sqrt(75 / 4).
    EXPECT_DOUBLE_EQ(s.standard_error, std::sqrt(75.0 / 4));
    EXPECT_DOUBLE_EQ(s.win_rate, 0.5);
    EXPECT_DOUBLE_EQ(s.z, (7.5 - 285.0 / 316.0) / std::sqrt(75.0 / 4));
}

TEST(SimReport, WithCardsTheReturnIsPerCardAndTheSpreadIsOfAWholeGame) {
    SimResult r;
    r.games = 4;
    r.cards = 2;
    Tally& t = r.spots[0];  // two cards of two spots: game totals 15, 0, 30, 15
    t.games = 4;
    t.paid = 60;
    t.paid_squares = 225 + 0 + 900 + 225;
    t.wins = 4;
    t.nothing = 1;
    t.hits = {2, 2, 4};
    const SpotReport s = make_report(r).spots[0];
    EXPECT_DOUBLE_EQ(s.rtp, 60.0 / 8);
    // The games' totals: sample variance (1350 - 3600 / 4) / 3 = 150, per card a half.
    EXPECT_DOUBLE_EQ(s.standard_error, std::sqrt(150.0 / 4) / 2);
    EXPECT_DOUBLE_EQ(s.game_return_sd, std::sqrt(150.0) / 2);
    EXPECT_DOUBLE_EQ(s.win_rate, 0.5);
    EXPECT_DOUBLE_EQ(s.nothing, 0.25);
    // Two spots pay on 2 hits alone, 20/80 x 19/79 of draws: a game of two
    // such cards pays nothing when neither reaches it.
    const double lose = 1 - 19.0 / 316.0;
    EXPECT_NEAR(s.nothing_exact, lose * lose, 1e-12);
    EXPECT_NEAR(s.hits_expected[2], 8 * 19.0 / 316.0, 1e-12);
}

// Every count of cards from 1 to 20: each spot count plays that many cards
// on every draw, every one of them counted.
TEST(SimReport, EveryCountOfCardsFromOneToTwentyPlaysThatManyCards) {
    for (int cards = 1; cards <= kMaxCards; ++cards) {
        SCOPED_TRACE(std::to_string(cards) + " cards");
        SimOptions o{50, 3, 1};
        o.cards = cards;
        const SimResult r = simulate(o);
        for (const Tally& t : r.spots) {
            EXPECT_EQ(t.games, 50u);
            std::uint64_t n = 0;
            for (const std::uint64_t h : t.hits) n += h;
            EXPECT_EQ(n, 50u * static_cast<std::uint64_t>(cards));
        }
    }
}

TEST(SimReport, TheJsonOfCardsHoldsThemBesideTheSameSpots) {
    const auto classic = nlohmann::json::parse(timeless_json(simulate({3000, 7, 2})));
    EXPECT_FALSE(classic.contains("cards"));
    EXPECT_FALSE(classic["spots"]["5"].contains("nothing_paid"));
    SimOptions o{3000, 7, 2};
    o.cards = 3;
    const auto j = nlohmann::json::parse(timeless_json(simulate(o)));
    EXPECT_EQ(j["cards"], 3);
    for (const auto& [key, spot] : classic["spots"].items()) {
        SCOPED_TRACE(key);
        for (const auto& [field, value] : spot.items()) EXPECT_TRUE(j["spots"][key].contains(field)) << field;
        std::uint64_t n = 0;
        for (const auto& c : j["spots"][key]["hits"]["observed"]) n += c.get<std::uint64_t>();
        EXPECT_EQ(n, 9000u);  // every card's hits
        for (const char* field : {"game_return_sd", "game_return_sd_exact", "nothing_paid", "nothing_paid_exact"})
            EXPECT_TRUE(j["spots"][key][field].is_number()) << field;
        EXPECT_GT(j["spots"][key]["nothing_paid"].get<double>(), 0);
        EXPECT_LT(j["spots"][key]["nothing_paid"].get<double>(), 1);
    }
}

}  // namespace
}  // namespace ardessa::sim
