// The battery on a stream of draws read from a file: the game's own dump
// passes, a stream with one number placed too regularly fails and exits 1,
// and a file that is not a stream of draws is refused with what is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/rng.hpp"
#include "support/binary.hpp"

namespace ardessa::test {
namespace {

// The simulator with these arguments, standard input and, given a file,
// standard output sent there.
BinaryRun sim(const std::vector<std::string>& args, const std::string& input = {},
              const std::filesystem::path& out = {}) {
    return run({sim_command(args), {}, {}, input, out});
}

// The draws of `games` games of the game's own for `seed`, as bytes.
std::string game_draws(int games, int seed) {
    TempDir dir;
    const auto file = dir.path() / "draws";
    const BinaryRun r = sim({"--dump-draws", std::to_string(games), "--seed", std::to_string(seed)}, {}, file);
    EXPECT_EQ(r.status, 0) << r.err;
    return read_file(file);
}

TEST(BatteryDraws, TheGamesOwnDrawsPassFromAFileOrAPipe) {
    TempDir dir;
    const auto file = dir.path() / "fair";
    write_file(file, game_draws(140000, 8));  // three chunks
    const BinaryRun r = sim({"--battery", "--draws", arg(file), "--json", "--threads", "1"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["passed"], true);
    EXPECT_EQ(j["count_passed"], true);
    EXPECT_EQ(j["past_floor"].size(), 0u);
    EXPECT_EQ(j["games"], 140000);
    EXPECT_EQ(j["draws"], arg(file));
    EXPECT_EQ(j["familywise_level"], 0.001);
    EXPECT_EQ(j["battery"].size(), 129u);

    // The same stream through standard input, on another count of threads:
    // the same tests to the last digit.
    const BinaryRun piped = sim(words("--battery --draws - --json --threads 3"), read_file(file));
    ASSERT_EQ(piped.status, 0) << piped.err;
    const auto k = nlohmann::json::parse(piped.out);
    EXPECT_EQ(k["draws"], "-");
    EXPECT_EQ(k["battery"], j["battery"]);

    const BinaryRun text = sim({"--battery", "--draws", arg(file)});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("140000 games read from " + arg(file)), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nverdict: PASSED\n"), std::string::npos) << text.out;
}

TEST(BatteryDraws, NumberOneInEveryFourthGameExactlyFailsTheVerdict) {
    // The game's own draws with number 1 put into every fourth game (in
    // place of a ball chosen at random) and taken out of every other (for a
    // number the game did not draw, chosen at random): as often as any
    // number, at every place, but always three games apart.
    std::string bytes = game_draws(40000, 9);
    Rng rng(2);
    for (std::size_t g = 0; g < bytes.size() / 20; ++g) {
        char* z = bytes.data() + 20 * g;
        const std::string_view game(z, 20);
        const auto one = game.find('\1');
        if (g % 4 == 0 && one == std::string_view::npos) z[rng.uniform(0, 19)] = 1;
        if (g % 4 != 0 && one != std::string_view::npos) {
            for (;;) {
                const char k = static_cast<char>(rng.uniform(2, 80));
                if (game.find(k) == std::string_view::npos) {
                    z[one] = k;
                    break;
                }
            }
        }
    }
    TempDir dir;
    const auto file = dir.path() / "every-fourth";
    write_file(file, bytes);
    const BinaryRun r = sim({"--battery", "--draws", arg(file), "--json"});
    EXPECT_EQ(r.status, 1) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["passed"], false);
    const auto& past = j["past_floor"];
    EXPECT_NE(std::find(past.begin(), past.end(), "gaps, number 1"), past.end()) << past;
    EXPECT_NE(std::find(past.begin(), past.end(), "serial correlation, game to game"), past.end()) << past;
    // Its count and places are a fair draw's.
    for (const auto& t : j["battery"]) {
        const std::string name = t["name"];
        if (name == "the 80 numbers over all places" || name.rfind("draw position", 0) == 0) {
            EXPECT_TRUE(t["passed"].get<bool>()) << t;
        }
    }

    const BinaryRun text = sim({"--battery", "--draws", arg(file)});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("\nverdict: FAILED\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n    gaps, number 1, p = "), std::string::npos) << text.out;
}

TEST(BatteryDraws, AFileThatIsNotAStreamOfDrawsIsRefused) {
    const std::string fair = game_draws(100, 3);
    std::string zero = fair, high = fair, twice = fair;
    zero[20 * 41 + 5] = 0;
    high[20 * 99 + 19] = 81;
    twice[20 * 7 + 3] = twice[20 * 7 + 12];
    struct Case {
        const char* what;
        std::string bytes;
        std::string said;
    } cases[] = {
        {"a byte over", fair + "\x05", "2001 bytes are not whole games of 20 bytes (100 games and 1 byte over)"},
        {"a game cut short", fair.substr(0, 1990),
         "1990 bytes are not whole games of 20 bytes (99 games and 10 bytes over)"},
        {"a 0", zero, "game 42 (bytes 821 to 840): ball 6 is 0, not a number from 1 to 80"},
        {"an 81", high, "game 100 (bytes 1981 to 2000): ball 20 is 81, not a number from 1 to 80"},
        {"a number twice", twice,
         "game 8 (bytes 141 to 160): number " + std::to_string(static_cast<unsigned char>(twice[152])) +
             " is drawn twice"},
        {"nothing", "", "no games in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir.path() / "draws";
        write_file(file, c.bytes);
        for (const bool piped : {false, true}) {
            const std::string how = piped ? "from standard input" : "from the file";
            const BinaryRun r = piped ? sim(words("--battery --draws - --json"), c.bytes)
                                      : sim({"--battery", "--draws", arg(file), "--json"});
            EXPECT_EQ(r.status, 2) << how;
            EXPECT_EQ(r.out, "") << how;  // no verdict on draws that are not draws
            EXPECT_NE(r.err.find(c.said), std::string::npos) << how << ": " << r.err;
        }
        // A pipe cannot be measured first: it is read to the fault.
        const BinaryRun cat = sim(words("--battery --draws -"));
        EXPECT_NE(cat.err.find("standard input: no games in it"), std::string::npos) << cat.err;
    }
    const BinaryRun missing = sim(words("--battery --draws /nonexistent/draws"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open /nonexistent/draws"), std::string::npos) << missing.err;
    TempDir dir;
    const BinaryRun folder = sim({"--battery", "--draws", arg(dir.path())});
    EXPECT_EQ(folder.status, 2);
#ifdef _WIN32
    // Windows opens no folder as a file: it is refused at the open.
    EXPECT_NE(folder.err.find("cannot open"), std::string::npos) << folder.err;
#else
    EXPECT_NE(folder.err.find("cannot read"), std::string::npos) << folder.err;
#endif
}

}  // namespace
}  // namespace ardessa::test
