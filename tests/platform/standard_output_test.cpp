// Every command that prints a result, the game's and the simulator's, ends
// in failure with one line saying so when its output cannot be written (a
// full device), and as before when it can.
#include <gtest/gtest.h>

#include <string>

#include "support/binary.hpp"

namespace ardessa::test {
namespace {

std::string game() { return std::string("'") + ARDESSA_BINARY + "'"; }
std::string sim() { return std::string("'") + ARDESSA_SIM_BINARY + "'"; }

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
        const BinaryRun r = run_game_binary(dir, script, "--seed 3");
        EXPECT_EQ(r.status, 0) << r.err;
    }
    std::string data() const { return " --data-dir '" + dir.path().string() + "'"; }
};

TEST(StandardOutput, ACommandWhoseOutputCannotBeWrittenFailsWithOneLine) {
    const PlayedFolder played;
    const std::string draws = (played.dir.path() / "draws.bin").string();
    ASSERT_EQ(run_command(sim() + " --dump-draws 70000 --seed 2 > '" + draws + "'").status, 0);
    struct Case {
        std::string command;
        std::string said;  // what the line says cannot be written
    } cases[] = {
        {sim() + " --games 1000 --seed 2 --threads 2", "the report"},
        {sim() + " --games 1000 --seed 2 --threads 2 --json", "the report"},
        {sim() + " --cards 2 --games 1000 --seed 2 --threads 2 --json", "the report"},
        {sim() + " --exact", "the exact odds"},
        {sim() + " --exact --json", "the exact odds"},
        {sim() + " --battery --games 70000 --seed 2 --threads 2", "the battery"},
        {sim() + " --battery --games 70000 --seed 2 --threads 2 --json", "the battery"},
        {sim() + " --battery --draws '" + draws + "' --threads 2 --json", "the battery"},
        {sim() + " --help", "the usage"},
        {sim() + " --dump-raw 8 --seed 2", "the dump"},
        {sim() + " --dump-draws 3 --seed 2", "the dump"},
        {sim() + " --dump-raw 100000 --seed 2", "the dump"},  // more than a buffer: fails as it writes
        {game() + " --help", "the usage"},
        {game() + " --version", "the version"},
        {game() + " --history" + played.data(), "the history"},
        {game() + " --headless --script '" + (played.dir.path() / "script.txt").string() + "' --seed 3" + played.data(),
         "the script's dumps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const BinaryRun written = run_command("timeout -k 5 600 " + c.command + " > /dev/null");
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.err, "");

        const BinaryRun full = run_command("timeout -k 5 600 " + c.command + " > /dev/full");
        EXPECT_NE(full.status, 0);
        EXPECT_NE(full.status, -1) << "it did not end by itself";
        EXPECT_EQ(full.err.find('\n'), full.err.size() - 1) << "not one line: " << full.err;
        EXPECT_NE(full.err.find("cannot write " + c.said), std::string::npos) << full.err;
        EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    }
}

}  // namespace
}  // namespace ardessa::test
