// What the standard batteries read: --dump-raw is the generator's keystream
// as documented, --dump-draws is the game's own draws for the same seed, a
// closed pipe ends a dump quietly, and --battery --json lists every test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary.hpp"

namespace ardessa::test {
namespace {

BinaryRun sim(const std::string& args) { return run({sim_command(words(args))}); }

// The bytes as od -An -tx1 prints them, run together.
std::string hex(const std::string& bytes) {
    std::string h;
    for (const unsigned char b : bytes) h += "0123456789abcdef"[b >> 4], h += "0123456789abcdef"[b & 15];
    return h;
}

// The bytes as numbers, as od -An -tu1 prints them.
std::string numbers(const std::string& bytes) {
    std::string n;
    for (const unsigned char b : bytes) n += " " + std::to_string(b);
    return n;
}

TEST(Dumps, TheRawOutputIsTheKeystreamOfTheSeed) {
    // Seed 0 is the zero key: RFC 8439's first keystream block.
    const BinaryRun r = sim("--dump-raw 8 --seed 0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(hex(r.out),
              "76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7"
              "da41597c5157488d7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586");
    EXPECT_EQ(sim("--dump-raw 1000 --seed 7").out, sim("--dump-raw 1000 --seed 7").out);
    // Without a seed, from the system's entropy: never the same twice.
    EXPECT_NE(sim("--dump-raw 4").out, sim("--dump-raw 4").out);
    EXPECT_EQ(sim("--dump-raw 1000").out.size(), 8000u);
}

TEST(Dumps, TheDrawsAreTheGamesOwnForTheSameSeed) {
    // The game with --seed 21, ten numbers marked by hand, three games.
    TempDir dir;
    write_file(dir.path() / "savedata.ini", "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=500\n");
    std::string script = "touch Play\nuntil room == StatsRoom max 10\ntouch Go\nuntil room == ClassicRoom max 10\n"
                         "touch BetOne\nframes 1\n";
    for (int k = 1; k <= 10; ++k) script += "touch Normal" + std::to_string(k) + "\nframes 1\n";
    for (int g = 0; g < 3; ++g) script += "touch StartRoll\nuntil marked == 20 max 3000\ndump\nuntil ispicking == 0 max 3000\n";
    const BinaryRun game = run_game_binary(dir, script, {"--seed", "21"});
    ASSERT_EQ(game.status, 0) << game.err;
    std::vector<int> played;
    for (const std::string& line : game.lines()) {
        const auto z = nlohmann::json::parse(line)["state"]["z"];  // balls 1 to 20
        for (const auto& ball : z) played.push_back(ball.get<int>());
    }
    ASSERT_EQ(played.size(), 60u);

    const BinaryRun dump = sim("--dump-draws 3 --seed 21");
    ASSERT_EQ(dump.status, 0) << dump.err;
    std::istringstream in(numbers(dump.out));
    std::vector<int> dumped;
    for (int v; in >> v;) dumped.push_back(v);
    EXPECT_EQ(dumped, played);
}

TEST(Dumps, EveryGameIsTwentyDistinctNumbersFromOneToEighty) {
    const BinaryRun r = sim("--dump-draws 500 --seed 3");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(numbers(r.out));
    std::vector<int> v;
    for (int x; in >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 500u * 20);
    for (std::size_t g = 0; g < 500; ++g) {
        const std::set<int> game(v.begin() + static_cast<long>(20 * g), v.begin() + static_cast<long>(20 * g + 20));
        ASSERT_EQ(game.size(), 20u) << g;
        ASSERT_GE(*game.begin(), 1);
        ASSERT_LE(*game.rbegin(), 80);
    }
}

TEST(Dumps, AReaderThatStopsEndsTheDumpQuietly) {
    if (!kShell) GTEST_SKIP() << "a pipeline's reader that stops is the shell's";
    // Ten bytes of a dump of eight terabytes: the reader closes, the dump stops with status 0.
    const BinaryRun r = run_command(std::string("bash -c \"'") + ARDESSA_SIM_BINARY +
                                    "' --dump-raw 1000000000000 | head -c 10 | wc -c; echo status \\${PIPESTATUS[0]}\"");
    EXPECT_EQ(r.out, "10\nstatus 0\n") << r.err;
    EXPECT_EQ(r.err, "");
    // A file that cannot be written is a failure, said.
    const BinaryRun full = run({sim_command(words("--dump-raw 100000")), {}, {}, {}, "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write the dump"), std::string::npos) << full.err;
}

TEST(Dumps, TheBatteryListsEveryTestWithItsFigures) {
    const BinaryRun r = sim("--battery --games 70000 --seed 4 --threads 2 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["games"], 70000);
    EXPECT_EQ(j["level"], 0.01);
    const auto& b = j["battery"];
    ASSERT_EQ(b.size(), 129u);
    int passes = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        for (const char* key : {"name", "statistic", "df", "p", "passed"}) EXPECT_TRUE(b[i].contains(key)) << i;
        EXPECT_EQ(b[i]["passed"].get<bool>(), b[i]["p"].get<double>() >= 0.01) << b[i]["name"];
        if (i + 1 < b.size() && b[i]["passed"].get<bool>()) ++passes;
    }
    EXPECT_EQ(j["passes"], passes);
    EXPECT_EQ(b.back()["statistic"].get<double>(), passes);
    std::set<std::string> names;
    for (const auto& t : b) names.insert(t["name"].get<std::string>());
    for (const char* name : {"draw position 1", "draw position 20", "pairs drawn together",
                             "serial correlation, game to game", "runs of wins and losses, 10 spots", "gaps, number 80",
                             "coupon collector: games until all 80 are seen", "order of balls 16 to 18"})
        EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
}  // namespace ardessa::test
