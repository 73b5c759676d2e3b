// The game binary in window mode, from the outside: it opens its window at
// the size asked, and the Back key on the title screen ends it.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

// Run with an audio driver that cannot open: the game plays silent.
TEST(WindowApp, OpensAndTheBackKeyOnTheTitleScreenEndsIt) {
    TempDir dir;
    const std::string script =
        "set -u\n"
        "ARDESSA_FRAME_LOG=1 SDL_AUDIODRIVER=no-such-driver '" ARDESSA_BINARY "' --data-dir '" +
        dir.path().string() +
        "' --window 1000x700 --seed 3 "
        "2>'" +
        (dir.path() / "log").string() +
        "' &\n"
        "pid=$!\n"
        "w=$(timeout -k 2 60 xdotool search --sync --name '^Ardessa$' | tail -n1)\n"
        "[ -n \"$w\" ] || { kill $pid; echo nowindow; exit 1; }\n"
        "xdotool getwindowgeometry $w | grep -o 'Geometry: [0-9x]*'\n"
        "timeout -k 2 60 xdotool windowfocus --sync $w\n"
        // The first frame is on view: the game takes keys from here on.
        "for i in $(seq 1 600); do grep -q 'first frame presented' '" +
        (dir.path() / "log").string() +
        "' && break; sleep 0.1; done\n"
        "grep -q 'first frame presented' '" +
        (dir.path() / "log").string() +
        "' || { kill $pid; echo no-first-frame; exit 1; }\n"
        "xdotool key BackSpace\n"
        "for i in $(seq 1 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
        "if kill -0 $pid 2>/dev/null; then kill $pid; echo still-running; exit 1; fi\n"
        "wait $pid\n"
        "echo exit=$?\n";
    const std::filesystem::path sh = dir.path() / "drive.sh";
    write_file(sh, script);
    const CommandResult r = run_command("bash '" + sh.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output << "\n" << read_file(dir.path() / "log");
    EXPECT_NE(r.output.find("Geometry: 1000x700"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("exit=0"), std::string::npos) << r.output << "\n" << read_file(dir.path() / "log");
    EXPECT_NE(read_file(dir.path() / "log").find("playing silent"), std::string::npos);
    // The start-up sequence ran and saved the player's preferences.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "savedata.ini"));
}

// For timing start-up from outside: the game ends by itself once that many
// frames have been presented, and says when the first one was.
TEST(WindowApp, QuitAfterEndsOnceThatManyFramesArePresented) {
    TempDir dir;
    const std::string log = (dir.path() / "log").string();
    const CommandResult r =
        run_command("ARDESSA_FRAME_LOG=1 SDL_AUDIODRIVER=dummy timeout -k 2 90 '" ARDESSA_BINARY "' --data-dir '" +
                    dir.path().string() + "' --quit-after 3 2>'" + log + "'; echo exit=$?");
    EXPECT_NE(r.output.find("exit=0"), std::string::npos) << r.output << "\n" << read_file(log);
    const std::string text = read_file(log);
    EXPECT_NE(text.find("frame-log: window open at "), std::string::npos) << text;
    EXPECT_NE(text.find("frame-log: first frame presented at "), std::string::npos) << text;
    // Without the variable the log stays quiet.
    const CommandResult quiet = run_command("SDL_AUDIODRIVER=dummy timeout -k 2 90 '" ARDESSA_BINARY "' --data-dir '" +
                                            dir.path().string() + "' --quit-after 1 2>&1; echo exit=$?");
    EXPECT_EQ(quiet.output.find("frame-log"), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("exit=0"), std::string::npos) << quiet.output;
}

TEST(WindowApp, QuitAfterNeedsAWholeNumberOfFrames) {
    for (const char* bad : {"0", "-2", "ten", "3x", ""}) {
        SCOPED_TRACE(bad);
        const CommandResult r =
            run_command("'" ARDESSA_BINARY "' --quit-after " + std::string(bad) + " 2>&1 </dev/null; echo exit=$?");
        EXPECT_NE(r.output.find("--quit-after needs a number of frames"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;
    }
    const CommandResult help = run_command("'" ARDESSA_BINARY "' --help");
    EXPECT_NE(help.output.find("--quit-after N"), std::string::npos) << help.output;
}

}  // namespace
}  // namespace ardessa::test
