// ardessa-sim's command line: what it accepts, and the binary's answer to a
// bad argument (status 2 and the usage) or to --json (one object).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim_options.hpp"
#include "support/binary.hpp"

namespace ardessa::sim {
namespace {

TEST(SimCommandLine, AcceptsItsOptionsAndRefusesAnythingElse) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::uint64_t games = 1'000'000, seed = 1;
        int threads = 0;
        bool json = false;
        SimMode mode = SimMode::Report;
        int cards = 0;
        std::string draws = {};
    } cases[] = {
        {{}, true},
        {{"--games", "500", "--seed", "18446744073709551615", "--threads", "3", "--json"},
         true,
         500,
         18446744073709551615ULL,
         3,
         true},
        {{"--json", "--games", "10000000000"}, true, 10'000'000'000ULL, 1, 0, true},
        {{"--games"}, false},
        {{"--games", "0"}, false},
        {{"--games", "-5"}, false},
        {{"--games", "10000000001"}, false},
        {{"--games", "12x"}, false},
        {{"--games", "+3"}, false},
        {{"--seed", "18446744073709551616"}, false},
        {{"--seed", ""}, false},
        {{"--threads", "0"}, false},
        {{"--threads", "1025"}, false},
        {{"--fast"}, false},
        {{"games", "5"}, false},
        {{"--exact"}, true, 1'000'000, 1, 0, false, SimMode::Exact},
        {{"--json", "--exact"}, true, 1'000'000, 1, 0, true, SimMode::Exact},
        {{"--exact", "--games", "5"}, false},
        {{"--seed", "3", "--exact"}, false},
        {{"--battery"}, true, 1'000'000, 1, 0, false, SimMode::Battery},
        {{"--battery", "--games", "5000", "--seed", "9", "--json"}, true, 5000, 9, 0, true, SimMode::Battery},
        {{"--battery", "--exact"}, false},
        {{"--dump-raw", "100"}, true, 1'000'000, 1, 0, false, SimMode::DumpRaw},
        {{"--dump-draws", "18446744073709551615", "--seed", "4"}, true, 1'000'000, 4, 0, false, SimMode::DumpDraws},
        {{"--dump-raw", "0"}, false},
        {{"--dump-raw"}, false},
        {{"--dump-raw", "5", "--json"}, false},
        {{"--dump-draws", "5", "--games", "3"}, false},
        {{"--dump-raw", "5", "--dump-draws", "5"}, false},
        {{"--cards", "4", "--json"}, true, 1'000'000, 1, 0, true, SimMode::Report, 4},
        {{"--cards", "1"}, true, 1'000'000, 1, 0, false, SimMode::Report, 1},
        {{"--cards", "0"}, false},
        {{"--cards", "20"}, true, 1'000'000, 1, 0, false, SimMode::Report, 20},
        {{"--cards", "21"}, false},
        {{"--cards"}, false},
        {{"--exact", "--cards", "2"}, false},
        {{"--battery", "--cards", "2"}, false},
        {{"--battery", "--draws", "f.bin"}, true, 1'000'000, 1, 0, false, SimMode::Battery, 0, "f.bin"},
        {{"--draws", "-", "--threads", "2", "--json", "--battery"},
         true,
         1'000'000,
         1,
         2,
         true,
         SimMode::Battery,
         0,
         "-"},
        {{"--battery", "--draws"}, false},
        {{"--battery", "--draws", ""}, false},
        {{"--draws", "f.bin"}, false},
        {{"--exact", "--draws", "f.bin"}, false},
        {{"--dump-draws", "5", "--draws", "f.bin"}, false},
        {{"--battery", "--draws", "f.bin", "--seed", "3"}, false},
        {{"--battery", "--draws", "f.bin", "--games", "300"}, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        std::string error;
        const auto cl = parse_command_line(c.args, error);
        ASSERT_EQ(cl.has_value(), c.ok) << error;
        if (!cl) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(cl->sim.games, c.games);
        EXPECT_EQ(cl->sim.seed, c.seed);
        EXPECT_EQ(cl->sim.threads, c.threads);
        EXPECT_EQ(cl->json, c.json);
        EXPECT_EQ(cl->mode, c.mode);
        EXPECT_EQ(cl->sim.cards, c.cards);
        EXPECT_EQ(cl->draws, c.draws);
    }
}

struct SimRun {
    int status = -1;
    std::string out;
};

// Its output and errors together, as a terminal shows them.
SimRun run_sim(const std::string& args) {
    const test::BinaryRun b = test::run({test::sim_command(test::words(args))});
    return SimRun{b.status, b.out + b.err};
}

TEST(SimCommandLine, TheBinaryExitsTwoWithTheUsageOnABadArgument) {
    for (const char* bad : {"--games nine", "--threads", "--seed 1 --colour"}) {
        SCOPED_TRACE(bad);
        const SimRun r = run_sim(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("usage: ardessa-sim [--games N] [--seed S] [--threads T] [--cards C] [--json]"),
                  std::string::npos)
            << r.out;
    }
}

TEST(SimCommandLine, TheBinaryPrintsOneJsonObjectOrATable) {
    const SimRun json = run_sim("--games 3000 --seed 5 --threads 2 --json");
    ASSERT_EQ(json.status, 0) << json.out;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["spots"].size(), 9u);
    EXPECT_EQ(j["spots"]["10"]["games"], 3000);
    const SimRun text = run_sim("--games 3000 --seed 5 --threads 2");
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("3000 games per spot count, seed 5"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n   10   "), std::string::npos) << text.out;
}

// Twenty cards on every draw, each marked afresh by Quick Pick: every spot
// count's return per card within three standard errors of the exact one.
TEST(SimCommandLine, TwentyCardsReturnWhatTheOddsSay) {
#ifdef ARDESSA_SANITIZED
    // A sanitized simulator is about ten times slower: a fifth of the games
    // keeps this run far inside its bound on a loaded machine.
    const int games = 40000;
#else
    const int games = 200000;
#endif
    const SimRun run = run_sim("--cards 20 --games " + std::to_string(games) + " --seed 7 --threads 2 --json");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto j = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << run.out;
    EXPECT_EQ(j["cards"], 20);
    ASSERT_EQ(j["spots"].size(), 9u);
    for (const auto& [spots, r] : j["spots"].items()) {
        SCOPED_TRACE(spots + " spots");
        EXPECT_EQ(r["games"], games);
        const double rtp = r["rtp"], exact = r["rtp_exact"], se = r["stderr"];
        EXPECT_GT(se, 0);
        EXPECT_LE(std::abs(rtp - exact), 3 * se);
    }
}

}  // namespace
}  // namespace ardessa::sim
