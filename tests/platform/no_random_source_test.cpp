// A system that gives no random source, from outside: the game and the
// simulator run with getentropy failing and /dev/urandom refused (a preload
// of the tests'). Without --seed nothing is drawn: the game says so on its
// screens and takes no stake, the simulator's dumps fail with a message.
// With --seed everything replays as it does anywhere; with the device alone
// left, the game draws from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

// The environment of a process whose system gives no random source; `only`
// "getentropy" leaves the device.
std::string no_source(const std::string& only = "") {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string("LD_PRELOAD='") + ARDESSA_NO_ENTROPY + "' " +
           (only.empty() ? std::string() : "ARDESSA_NO_ENTROPY=" + only + " ") + "ASAN_OPTIONS='" +
           (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0' ";
}

std::string sim() { return std::string("'") + ARDESSA_SIM_BINARY + "'"; }

std::size_t lines_of(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) n += c == '\n' ? 1 : 0;
    return n;
}

TEST(NoRandomSource, TheSimulatorsUnseededDumpsFailAndSeededRunsAreAsEver) {
    struct Case {
        std::string args;
        bool fails;
        std::string out;  // what a seeded dump gives, as od prints it; empty: not checked
    } cases[] = {
        {"--dump-raw 4", true, ""},
        {"--dump-draws 4", true, ""},
        // Seed 0 is the zero key: RFC 8439's first keystream block.
        {"--dump-raw 4 --seed 0", false, "76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7"},
        {"--dump-draws 1 --seed 21", false, ""},
        {"--games 1000 --threads 2", false, ""},  // the report always runs on a seed
        {"--battery --games 70000 --threads 2", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string od = c.args.rfind("--dump", 0) == 0 ? " | od -An -tx1 -v | tr -d ' \\n'" : " > /dev/null";
        const BinaryRun r = run_command("bash -c \"set -o pipefail; " + no_source() + sim() + " " + c.args + od + "\"");
        if (c.fails) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(lines_of(r.err), 1u) << r.err;
            EXPECT_NE(r.err.find("ardessa-sim: the system gives no random source"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out);
        }
        if (c.args.rfind("--dump", 0) == 0) {
            EXPECT_EQ(r.out, run_command("bash -c \"" + sim() + " " + c.args + od + "\"").out);
        }
    }
}

// A returning player with $500 who bets one credit on 1 and 2 (on the
// board, or on the first of the four cards), touches START and QUICK PICK
// and waits for a game's time.
std::string touch_start_script(const char* room_button, const char* room) {
    std::string s = std::string("touch Play\nuntil room == StatsRoom max 10\ntouch ") + room_button +
                    "\nuntil room == " + room +
                    " max 10\ntouch BetOne\nframes 1\ntouch Normal1\ntouch Normal2\n"
                    "frames 1\n";
    for (int g = 0; g < 3; ++g) s += "touch StartRoll\nframes 400\ndump\n";
    return s + "touch QuickPick\nframes 30\ndump\n";
}

struct GamePlayed {
    BinaryRun run;
    std::string history;
    std::vector<nlohmann::json> dumps;
};

GamePlayed play(const std::string& env, const std::string& script, const std::string& args = "") {
    TempDir dir;
    write_file(dir.path() / "savedata.ini", "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=500\n");
    write_file(dir.path() / "script.txt", script);
    GamePlayed g;
    g.run = run_command(env + "timeout -k 5 600 '" + ARDESSA_BINARY + "' --headless --script '" +
                        (dir.path() / "script.txt").string() + "' --data-dir '" + dir.path().string() + "' " + args);
    if (fs::exists(dir.path() / "history.jsonl")) g.history = read_file(dir.path() / "history.jsonl");
    for (const std::string& line : g.run.lines()) g.dumps.push_back(nlohmann::json::parse(line));
    return g;
}

bool draws_text(const nlohmann::json& dump, const std::string& text) {
    for (const auto& c : dump["draw"])
        if (c.contains("text") && c["text"] == text) return true;
    return false;
}

TEST(NoRandomSource, TheGameDrawsNothingTakesNoStakeAndSaysSoOnBothScreens) {
    struct Case {
        const char* button;
        const char* room;
        const char* prompt;
    } cases[] = {{"Go", "ClassicRoom", "MAKE BET - MARK SPOTS AND TOUCH START"},
                 {"MultiCardButton", "MultiCardRoom", "MAKE BET - MARK UP TO FOUR CARDS AND TOUCH START"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const GamePlayed g = play(no_source(), touch_start_script(c.button, c.room));
        ASSERT_EQ(g.run.status, 0) << g.run.err;
        EXPECT_EQ(lines_of(g.run.err), 1u) << g.run.err;
        EXPECT_NE(g.run.err.find("the system gives no random source"), std::string::npos) << g.run.err;
        EXPECT_NE(g.run.err.find("the draws are off"), std::string::npos) << g.run.err;
        EXPECT_EQ(g.history, "") << "a game was recorded";
        ASSERT_EQ(g.dumps.size(), 4u);
        for (const auto& d : g.dumps) {
            EXPECT_EQ(d["room"], c.room);
            EXPECT_EQ(d["state"]["credit"], 500);
            EXPECT_EQ(d["state"]["ispicking"], 0);
            for (const auto& ball : d["state"]["z"]) EXPECT_EQ(ball, 0);
            EXPECT_TRUE(draws_text(d, "NO RANDOM SOURCE - DRAWS ARE OFF")) << d["draw"].dump();
            EXPECT_FALSE(draws_text(d, c.prompt));
        }
        // Quick Pick drew nothing either: the marks are the player's, 1 and 2.
        const auto& tiles = g.dumps.back()["state"]["n"];  // numbers 1 to 80
        for (std::size_t k = 0; k < tiles.size(); ++k) EXPECT_EQ(tiles[k], k < 2 ? 1 : 0) << "number " << k + 1;

        // The same game where the system gives entropy: it is played.
        const GamePlayed played = play("", touch_start_script(c.button, c.room));
        ASSERT_EQ(played.run.status, 0) << played.run.err;
        EXPECT_EQ(played.run.err, "");
        EXPECT_EQ(lines_of(played.history), 3u) << "three games recorded";
        EXPECT_FALSE(draws_text(played.dumps[0], "NO RANDOM SOURCE - DRAWS ARE OFF"));
    }
}

TEST(NoRandomSource, ASeededGameReplaysAsAnywhereAndTheDeviceAloneIsASource) {
    const std::string script = touch_start_script("Go", "ClassicRoom");
    const GamePlayed here = play("", script, "--seed 21 --clock 1798070000");
    const GamePlayed none = play(no_source(), script, "--seed 21 --clock 1798070000");
    ASSERT_EQ(here.run.status, 0) << here.run.err;
    EXPECT_EQ(none.run.status, 0) << none.run.err;
    EXPECT_EQ(none.run.err, "");
    EXPECT_EQ(none.run.out, here.run.out);
    EXPECT_EQ(none.history, here.history);
    EXPECT_NE(here.history, "");

    // getentropy failing, /dev/urandom there: two launches play, and draw apart.
    const GamePlayed a = play(no_source("getentropy"), script);
    const GamePlayed b = play(no_source("getentropy"), script);
    for (const GamePlayed* g : {&a, &b}) {
        ASSERT_EQ(g->run.status, 0) << g->run.err;
        EXPECT_EQ(g->run.err, "");
        EXPECT_EQ(lines_of(g->history), 3u) << "three games recorded";
    }
    const auto drawn = [](const GamePlayed& g) {
        std::vector<nlohmann::json> out;
        std::istringstream in(g.history);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["drawn"]);
        return out;
    };
    EXPECT_NE(drawn(a), drawn(b)) << "two launches drew the same";
}

}  // namespace
}  // namespace ardessa::test
