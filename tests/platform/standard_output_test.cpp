// Every command that prints a result, the game's and the simulator's, ends
// in failure with one line saying so when its output cannot be written (a
// full device), and as before when it can.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/binary.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

// A data folder whose record holds two games played by the binary, and the
// script that dumps the game after each.
struct PlayedFolder {
    TempDir dir;
    std::string script;
    PlayedFolder() {
        write_file(dir.path() / "savedata.ini", "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=500\n");
        script =
            "touch Play\nuntil room == StatsRoom max 10\ntouch Go\nuntil room == ClassicRoom max 10\n"
            "touch BetOne\nframes 1\ntouch Normal1\ntouch Normal2\nframes 1\n";
        for (int g = 0; g < 2; ++g) script += "touch StartRoll\nuntil ispicking == 0 max 3000\ndump\n";
        write_file(dir.path() / "script.txt", script);
        const BinaryRun r = run_game_binary(dir, script, {"--seed", "3"});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    std::string data() const { return arg(dir.path()); }
};

TEST(StandardOutput, ACommandWhoseOutputCannotBeWrittenFailsWithOneLine) {
    const PlayedFolder played;
    const fs::path draws = played.dir.path() / "draws.bin";
    ASSERT_EQ(run({sim_command(words("--dump-draws 70000 --seed 2")), {}, {}, {}, draws}).status, 0);
    const std::string script = arg(played.dir.path() / "script.txt");
    struct Case {
        std::vector<std::string> command;
        std::string said;  // what the line says cannot be written
    } cases[] = {
        {sim_command(words("--games 1000 --seed 2 --threads 2")), "the report"},
        {sim_command(words("--games 1000 --seed 2 --threads 2 --json")), "the report"},
        {sim_command(words("--cards 2 --games 1000 --seed 2 --threads 2 --json")), "the report"},
        {sim_command({"--exact"}), "the exact odds"},
        {sim_command({"--exact", "--json"}), "the exact odds"},
        {sim_command(words("--battery --games 70000 --seed 2 --threads 2")), "the battery"},
        {sim_command(words("--battery --games 70000 --seed 2 --threads 2 --json")), "the battery"},
        {sim_command({"--battery", "--draws", arg(draws), "--threads", "2", "--json"}), "the battery"},
        {sim_command({"--help"}), "the usage"},
        {sim_command(words("--dump-raw 8 --seed 2")), "the dump"},
        {sim_command(words("--dump-draws 3 --seed 2")), "the dump"},
        {sim_command(words("--dump-raw 100000 --seed 2")), "the dump"},  // more than a buffer: fails as it writes
        {game_command({"--help"}), "the usage"},
        {game_command({"--version"}), "the version"},
        {game_command({"--history", "--data-dir", played.data()}), "the history"},
        {game_command({"--headless", "--script", script, "--seed", "3", "--data-dir", played.data()}),
         "the script's dumps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + c.command[1]);
        // A file, not the null device: Windows takes that for a terminal.
        const BinaryRun written = run({c.command, {}, {}, {}, played.dir.path() / "written"});
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.err, "");
        // Windows has no device that is always full.
        if (!fs::exists("/dev/full")) continue;
        const BinaryRun full = run({c.command, {}, {}, {}, "/dev/full"});
        EXPECT_NE(full.status, 0);
        EXPECT_NE(full.status, 124) << "it did not end by itself";
        EXPECT_EQ(full.err.find('\n'), full.err.size() - 1) << "not one line: " << full.err;
        EXPECT_NE(full.err.find("cannot write " + c.said), std::string::npos) << full.err;
        EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    }
}

}  // namespace
}  // namespace ardessa::test
