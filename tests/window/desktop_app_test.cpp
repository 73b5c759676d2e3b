// The game's binary as a desktop app, from the outside: with no display it
// says so and leaves; its window opens centred and comes back where it was
// left, full screen or not; a damaged memory of it is ignored; a second copy
// touches nothing; it draws with the software renderer where GL would draw
// in software; and closing it right after a game loses nothing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "support/harness.hpp"
#include "window/game_run.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

std::string place_text(int x, int y, int w, int h, bool full) {
    return "# Where the Ardessa window was when it was last moved, resized or closed.\n[window]\nx = " +
           std::to_string(x) + "\ny = " + std::to_string(y) + "\nwidth = " + std::to_string(w) +
           "\nheight = " + std::to_string(h) + "\nfullscreen = " + (full ? "1" : "0") + "\n";
}

TEST(DesktopApp, WithNoDisplayItSaysSoAndLeavesAtOnce) {
    TempDir dir;
    struct Case {
        const char* env;
        const char* says;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987", "the display :987 cannot be reached"},
    };
    // A damaged save that a start would move aside, and no lock file yet.
    const std::string damaged = "\x01\x02 not a save \xff\n";
    for (const Case& c : cases) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(std::string(c.env) + (folder ? ", a folder with a damaged save" : ", no folder"));
            const fs::path data = dir.path() / (folder ? "damaged" : "none");
            if (folder) {
                fs::create_directories(data);
                write_file(data / "savedata.ini", damaged);
            }
            const CommandResult r =
                run_command(std::string(c.env) + " timeout -k 5 20 '" ARDESSA_BINARY "' --data-dir '" + data.string() +
                            "' 2>&1 </dev/null; echo exit=$?");
            EXPECT_NE(r.output.find("exit=69"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("cannot open the window"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("desktop session"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("ardessa --headless"), std::string::npos) << r.output;
            // The game never started: this was no launch of the player's, and
            // the data folder is not touched at all.
            if (!folder) {
                EXPECT_FALSE(fs::exists(data));
                continue;
            }
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
            EXPECT_EQ(names, std::vector<std::string>{"savedata.ini"});
            EXPECT_EQ(read_file(data / "savedata.ini"), damaged);
        }
    }
}

TEST(DesktopApp, TheWindowComesBackWhereItWasLeftFullScreenOrNot) {
    TempDir dir;
    {
        GameRun first(dir.path() / "1", "");
        ASSERT_FALSE(first.window().empty()) << first.log();
        // Xvfb's screen is 1280 x 800: the middle of it.
        EXPECT_NE(first.geometry().find("Position: 160,80"), std::string::npos) << first.geometry();
        EXPECT_NE(first.geometry().find("Geometry: 960x640"), std::string::npos) << first.geometry();
        // The window is moved once the game draws in it (a move while it
        // starts is not what this is about).
        ASSERT_TRUE(first.wait_log("frame-log: first frame presented")) << first.log();
        // GL under Xvfb is Mesa's software rasteriser: said once the check
        // has answered, after the first frame. On a machine so busy that the
        // check cannot answer in its time the game stays in software too,
        // and says why.
        EXPECT_TRUE(wait_until([&] {
            const std::string log = first.log();
            return log.find("drawing with SDL's software renderer: the GL renderer here is ") != std::string::npos ||
                   log.find(
                       "drawing with SDL's software renderer: the check of the GL renderer failed (no answer "
                       "within ") != std::string::npos;
        })) << first.log();
        first.xdo("windowmove --sync " + first.window() + " 100 50");
        first.xdo("windowsize --sync " + first.window() + " 1000 700");
        // Written once the window has held still a moment.
        EXPECT_TRUE(wait_until([&] { return first.place() == place_text(100, 50, 1000, 700, false); }))
            << first.place();
        first.close();
        EXPECT_EQ(first.wait_end(), 0) << first.log();
        EXPECT_EQ(first.place(), place_text(100, 50, 1000, 700, false));
    }
    const fs::path data = dir.path() / "1" / "data";
    const auto again = [&](const std::string& name, const std::string& args, const std::string& env = "") {
        fs::create_directories(dir.path() / name);
        fs::copy(data, dir.path() / name / "data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return std::make_unique<GameRun>(dir.path() / name, args, env);
    };
    {
        auto second = again("2", "", "ARDESSA_RENDERER=accelerated");
        ASSERT_FALSE(second->window().empty()) << second->log();
        EXPECT_NE(second->geometry().find("Position: 100,50"), std::string::npos) << second->geometry();
        EXPECT_NE(second->geometry().find("Geometry: 1000x700"), std::string::npos) << second->geometry();
        EXPECT_TRUE(second->wait_log("drawing with SDL's accelerated renderer: as asked")) << second->log();
        ASSERT_TRUE(second->wait_log("frame-log: first frame presented")) << second->log();
        second->xdo("key F11");
        EXPECT_TRUE(wait_until([&] { return second->place() == place_text(100, 50, 1000, 700, true); }))
            << second->place();
        second->close();
        EXPECT_EQ(second->wait_end(), 0) << second->log();
        EXPECT_EQ(second->place(), place_text(100, 50, 1000, 700, true));
        fs::copy(second->data() / "window.ini", data / "window.ini", fs::copy_options::overwrite_existing);
    }
    {
        // Back in full screen; Escape leaves it, then is the Back key, which
        // ends the app on the title screen.
        auto third = again("3", "");
        ASSERT_FALSE(third->window().empty()) << third->log();
        ASSERT_TRUE(third->wait_log("frame-log: first frame presented")) << third->log();
        third->xdo("key Escape");
        // Out of full screen, and still running.
        EXPECT_TRUE(wait_until([&] { return third->place() == place_text(100, 50, 1000, 700, false); }))
            << third->place();
        EXPECT_FALSE(third->ended()) << third->log();
        third->xdo("key Escape");
        EXPECT_EQ(third->wait_end(), 0) << third->log();
        EXPECT_EQ(third->place(), place_text(100, 50, 1000, 700, false));
    }
    {
        // --fullscreen, and a size asked for, open as asked, centred.
        auto asked = again("4", "--window 1200x700 --fullscreen --quit-after 2");
        EXPECT_EQ(asked->wait_end(), 0) << asked->log();
        EXPECT_EQ(asked->place(), place_text(40, 50, 1200, 700, true));
    }
}

// Launch after launch the window opens where it was left. Under a window
// manager (this suite runs under openbox too) the place it opens at is its
// frame's: kept as what it draws in, it would creep down by the title bar.
TEST(DesktopPlace, TheWindowOpensWhereItWasLeftLaunchAfterLaunch) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const auto position = [](GameRun& run) {
        const std::string g = run.geometry();
        const auto at = g.find("Position: ");
        return at == std::string::npos ? std::string() : g.substr(at, g.find(' ', at + 10) - at);
    };
    std::string left_at, place;
    for (int launch = 1; launch <= 4; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        GameRun run(dir.path() / std::to_string(launch), "--renderer software", "SDL_AUDIODRIVER=dummy", data);
        ASSERT_FALSE(run.window().empty()) << run.log();
        if (launch == 1) {
            ASSERT_TRUE(run.wait_log("frame-log: first frame presented")) << run.log();
            run.xdo("windowmove --sync " + run.window() + " 100 50");
            left_at = position(run);
        } else {
            EXPECT_TRUE(wait_until([&] { return position(run) == left_at; }))
                << "left at " << left_at << ", opened at " << position(run);
        }
        run.close();
        EXPECT_EQ(run.wait_end(), 0) << run.log();
        if (launch == 1) place = run.place();
        EXPECT_EQ(run.place(), place);
    }
}

TEST(DesktopApp, ADamagedOrAbsurdPlaceIsIgnoredWithALineInTheLog) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        std::string written;  // where the window then was
        const char* log;
    } cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\x01\x02 not ours"), place_text(160, 80, 960, 640, false),
         "ignoring the window's remembered place"},
        {"no size", "[window]\nx=10\ny=10\nwidth=0\nheight=0\nfullscreen=0\n", place_text(160, 80, 960, 640, false),
         "ignoring the window's remembered place"},
        {"a huge size", "[window]\nx=10\ny=10\nwidth=100000\nheight=700\nfullscreen=0\n",
         place_text(160, 80, 960, 640, false), "ignoring the window's remembered place"},
        {"off every display", "[window]\nx=5000\ny=5000\nwidth=1000\nheight=700\nfullscreen=0\n",
         place_text(140, 50, 1000, 700, false), "is on no display"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = dir.path() / std::to_string(n++);
        fs::create_directories(run / "data");
        write_file(run / "data" / "window.ini", c.text);
        GameRun game(run, "--quit-after 2", "ARDESSA_RENDERER=none-such");
        EXPECT_EQ(game.wait_end(), 0) << game.log();
        EXPECT_NE(game.log().find(c.log), std::string::npos) << game.log();
        EXPECT_EQ(game.place(), c.written);
        // A renderer's name it does not know is said and ignored.
        EXPECT_NE(game.log().find("ARDESSA_RENDERER=none-such is none of"), std::string::npos) << game.log();
    }
    const CommandResult bad = run_command("'" ARDESSA_BINARY "' --renderer gl 2>&1 </dev/null; echo exit=$?");
    EXPECT_NE(bad.output.find("--renderer needs auto, software or accelerated, not gl"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("exit=2"), std::string::npos) << bad.output;
}

// A second copy says in a message box that the game is already open (X fonts
// let SDL show one), touches nothing, and leaves when the box is answered or
// at once on a termination signal, the box with it.
TEST(DesktopApp, ASecondCopyTouchesNothingAndEndsOnAnySignalWithItsBoxUp) {
    TempDir dir;
    GameRun first(dir.path() / "1", "--renderer software");
    ASSERT_FALSE(first.window().empty()) << first.log();
    EXPECT_TRUE(first.wait_log("drawing with SDL's software renderer: as asked")) << first.log();
    const fs::path place = first.data() / "window.ini";
    ASSERT_TRUE(wait_for_file(place));
    const std::string text = read_file(place);
    const auto written = fs::last_write_time(place);
    // SDL's box has no class, which xdotool's search passes over.
    const auto box_id = [] {
        return run_command("xwininfo -root -tree | grep -F '\"Ardessa is already open\"' | awk '{print $1}' | head -n1")
            .output;
    };
    struct Case {
        const char* end;  // how the box goes
        int status;
    } cases[] = {{"Return", 75}, {"TERM", 128 + SIGTERM}, {"INT", 128 + SIGINT}, {"HUP", 128 + SIGHUP}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        GameRun second(dir.path() / ("second" + std::to_string(n++)), "", "SDL_AUDIODRIVER=dummy", first.data());
        std::string box;
        ASSERT_TRUE(wait_until([&] { return !(box = box_id()).empty(); })) << "no message box came up\n"
                                                                           << second.log();
        if (std::string(c.end) == "Return")
            run_command("xdotool windowfocus --sync " + box + " key Return");
        else
            run_command("kill -" + std::string(c.end) + " " + second.pid());
        EXPECT_EQ(second.wait_end(), c.status) << second.log();
        EXPECT_NE(second.log().find("Ardessa is already open on this data folder"), std::string::npos) << second.log();
        EXPECT_TRUE(wait_until([&] { return box_id().empty(); })) << "the box outlived its game";
    }
    EXPECT_EQ(read_file(place), text);
    EXPECT_EQ(fs::last_write_time(place), written);
    EXPECT_EQ(run_command("xdotool search --name '^Ardessa$' | wc -l").output, "1");
    first.close();
    EXPECT_EQ(first.wait_end(), 0) << first.log();
}

// A save the game cannot read (here a folder in its place): the player is
// told once, in a box beside the window, that nothing will be kept, and plays
// on; the box goes with the game.
TEST(DesktopApp, APlayerWhoseProgressCannotBeKeptIsToldSoInABox) {
    TempDir dir;
    const fs::path data = dir.path() / "run" / "data";
    fs::create_directories(data / "savedata.ini");
    const auto box_id = [] {
        return run_command("xwininfo -root -tree | grep -F '\"Ardessa cannot save this time\"' | awk '{print $1}'")
            .output;
    };
    GameRun game(dir.path() / "run", "--renderer software", "SDL_AUDIODRIVER=dummy");
    ASSERT_FALSE(game.window().empty()) << game.log();
    EXPECT_TRUE(wait_until([&] { return !box_id().empty(); })) << game.log();
    EXPECT_EQ(run_command("xwininfo -root -tree | grep -cF '\"Ardessa cannot save this time\"'").output, "1");
    EXPECT_FALSE(game.ended());
    game.close();
    EXPECT_EQ(game.wait_end(), 0) << game.log();
    EXPECT_TRUE(wait_until([&] { return box_id().empty(); })) << "the box outlived the game";
    EXPECT_TRUE(fs::is_directory(data / "savedata.ini"));
}

// The GL check's answer is remembered by GL driver: a later start draws as
// it found without waiting for it (and checks again for the start after); a
// change of driver is checked afresh before the first frame.
TEST(DesktopApp, ALaterStartDrawsAsTheCheckFoundWithoutWaitingForIt) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    struct Launch {
        const char* env;
        bool remembered;
    } launches[] = {{"", false}, {"", true}, {"LIBGL_ALWAYS_SOFTWARE=1", false}, {"LIBGL_ALWAYS_SOFTWARE=1", true}};
    int n = 0;
    for (const Launch& l : launches) {
        SCOPED_TRACE(std::string("launch ") + std::to_string(n) + " " + l.env);
        GameRun run(dir.path() / std::to_string(n++), "", std::string("SDL_AUDIODRIVER=dummy ") + l.env, data);
        run.close_after_answer();
        EXPECT_EQ(run.wait_end(), 0) << run.log();
        EXPECT_NE(run.log().find("drawing with SDL's software renderer: the GL renderer here is "), std::string::npos)
            << run.log();
        EXPECT_EQ(run.log().find("(as found at an earlier start)") != std::string::npos, l.remembered) << run.log();
        EXPECT_TRUE(fs::exists(data / "renderer.ini"));
    }
}

// A library installed beside SDL's that is no part of GL (almost any
// package) keeps the check's answer: the start after it draws as found.
TEST(DesktopApp, ALibraryInstalledBesideSdlsKeepsTheChecksAnswer) {
    TempDir dir;
    // SDL's library from a folder of the test's own, as if it were the system's.
    const fs::path libs = dir.path() / "libs";
    fs::create_directories(libs);
    const std::string sdl =
        run_command("ldd '" ARDESSA_BINARY "' | awk '/libSDL2-2.0.so.0 =>/ {print $3}' | head -n1").output;
    ASSERT_FALSE(sdl.empty());
    fs::copy_file(sdl, libs / "libSDL2-2.0.so.0");
    const std::string env = "SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH='" + libs.string() + "'";
    const fs::path data = dir.path() / "data";
    {
        GameRun first(dir.path() / "1", "", env, data);
        first.close_after_answer();
        EXPECT_EQ(first.wait_end(), 0) << first.log();
        EXPECT_EQ(first.log().find("(as found at an earlier start)"), std::string::npos) << first.log();
        ASSERT_TRUE(fs::exists(data / "renderer.ini")) << first.log();
    }
    write_file(libs / "libardessa-unrelated.so.1", "no part of GL");
    GameRun second(dir.path() / "2", "", env, data);
    second.close_after_answer();
    EXPECT_EQ(second.wait_end(), 0) << second.log();
    EXPECT_NE(second.log().find("the GL renderer here is "), std::string::npos) << second.log();
    EXPECT_NE(second.log().find("(as found at an earlier start)"), std::string::npos) << second.log();
}

// A first start does not wait for the check: its first frame is drawn with
// SDL's software renderer, and the answer comes after.
TEST(DesktopApp, AFirstStartShowsItsFirstFrameBeforeTheCheckAnswers) {
    TempDir dir;
    GameRun run(dir.path() / "run", "--quit-after 2", "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.wait_end(), 0) << run.log();
    const std::string log = run.log();
    const auto first = log.find("frame-log: first frame presented");
    const auto answer = log.find("drawing with SDL's software renderer: the GL renderer here is ");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_LT(log.find("drawing with SDL's software renderer while the GL renderer is checked"), first) << log;
    // Its answer is kept though the game ended before the check did, when
    // the check answers within the wait at the end; on a machine too busy
    // for that, the game says the check had no answer, and draws on as it did.
    if (answer == std::string::npos) {
        EXPECT_NE(log.find("the check of the GL renderer failed (no answer within "), std::string::npos) << log;
        return;
    }
    EXPECT_LT(first, answer) << log;
    EXPECT_NE(read_file(run.data() / "renderer.ini").find("llvmpipe"), std::string::npos) << log;
}

// Where the check finds a graphics card, a first start changes to the
// accelerated renderer once, in the same window, and draws on; the next
// start draws with it from its first frame.
TEST(DesktopApp, AFirstStartChangesToTheAcceleratedRendererWhereTheCheckFindsACard) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = std::string("SDL_AUDIODRIVER=dummy LD_PRELOAD='" ARDESSA_PRETEND_GPU "' ASAN_OPTIONS='") +
                            (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0'";
    const std::string changed =
        "drawing with SDL's accelerated renderer from now on: the opengl renderer (Ardessa's pretend card)";
    {
        GameRun first(dir.path() / "1", "", env, data);
        ASSERT_TRUE(first.wait_log("frame-log: renderer changed")) << first.log();
        const std::string log = first.log();
        EXPECT_LT(log.find("frame-log: first frame presented"), log.find(changed)) << log;
        EXPECT_LT(log.find("drawing with SDL's software renderer while the GL renderer is checked"),
                  log.find("frame-log: first frame presented"))
            << log;
        // It draws on: a second's frames are counted after the change.
        EXPECT_TRUE(wait_until([&] {
            const std::string now = first.log();
            return now.find("frame-log: second:", now.find("frame-log: renderer changed")) != std::string::npos;
        })) << first.log();
        // The same window, where it opened: the middle of Xvfb's 1280 x 800.
        const std::string window = run_command("timeout -k 2 20 xdotool search --sync --pid " + first.pid() +
                                               " --name '^Ardessa$' 2>/dev/null | tail -n1")
                                       .output;
        const std::string geometry = run_command("xdotool getwindowgeometry " + window).output;
        EXPECT_NE(geometry.find("Position: 160,80"), std::string::npos) << geometry;
        EXPECT_NE(geometry.find("Geometry: 960x640"), std::string::npos) << geometry;
        EXPECT_NE(read_file(data / "renderer.ini").find("gl = Ardessa's pretend card"), std::string::npos);
        ASSERT_TRUE(ask_window_to_close(window));
        EXPECT_EQ(first.wait_end(), 0) << first.log();
        const std::string all = first.log();
        EXPECT_EQ(all.find(changed, all.find(changed) + 1), std::string::npos) << all;
    }
    GameRun second(dir.path() / "2", "--quit-after 2", env, data);
    EXPECT_EQ(second.wait_end(), 0) << second.log();
    EXPECT_NE(second.log().find("drawing with SDL's accelerated renderer: the opengl renderer (Ardessa's pretend "
                                "card) (as found at an earlier start)"),
              std::string::npos)
        << second.log();
    EXPECT_EQ(second.log().find("from now on"), std::string::npos) << second.log();
}

// SIGTERM, SIGINT and SIGHUP end the game in its window whatever it is doing,
// with every save written: while it starts, at rest, and with a save still
// on its way to a slow disk.
TEST(DesktopApp, ATerminationSignalEndsTheGameInItsWindowInEveryState) {
    struct Case {
        const char* state;
        const char* signal;
        int status;
    } cases[] = {{"starting", "TERM", 128 + SIGTERM},
                 {"at rest on the title screen", "INT", 128 + SIGINT},
                 {"writing a save", "HUP", 128 + SIGHUP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TempDir dir;
        const bool slow = std::string(c.state) == "writing a save";
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string env = slow ? std::string("LD_PRELOAD='" ARDESSA_SLOW_FSYNC
                                                   "' ARDESSA_SLOW_FSYNC_MS=400 "
                                                   "ASAN_OPTIONS='") +
                                           (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0'"
                                     : std::string();
        GameRun game(dir.path() / "run", "--renderer software", "SDL_AUDIODRIVER=dummy " + env);
        if (std::string(c.state) != "starting") {
            ASSERT_FALSE(game.window().empty()) << game.log();
            ASSERT_TRUE(game.wait_log("frame-log: first frame presented")) << game.log();
        }
        if (slow) {
            // The start-up's saves are on disk; the music switch's is under way.
            ASSERT_TRUE(wait_until(
                [&] { return read_file(game.data() / "savedata.ini").find("showcredits=1") != std::string::npos; }));
            game.click(836, 572);
            ASSERT_TRUE(wait_until([&] {
                for (const auto& e : fs::directory_iterator(game.data()))
                    if (e.path().filename().string().rfind("savedata.ini.tmp-", 0) == 0) return true;
                return false;
            })) << game.log();
        }
        run_command("kill -" + std::string(c.signal) + " " + game.pid());
        EXPECT_EQ(game.wait_end(), c.status) << game.log();
        if (slow) {
            EXPECT_NE(read_file(game.data() / "savedata.ini").find("music=2"), std::string::npos)
                << read_file(game.data() / "savedata.ini");
        }
    }
}

// A machine with no sound card is an ordinary one: one calm line, and none of
// the audio library's own messages in the terminal.
TEST(DesktopApp, NoSoundDeviceIsOneCalmLine) {
    if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices";
    TempDir dir;
    GameRun game(dir.path() / "run", "--renderer software --quit-after 30", "env -u SDL_AUDIODRIVER");
    EXPECT_EQ(game.wait_end(), 0) << game.log();
    const std::string log = game.log();
    EXPECT_NE(log.find("ardessa: no sound device ("), std::string::npos) << log;
    EXPECT_NE(log.find("); playing silent"), std::string::npos) << log;
    EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

// Every save takes the better part of a second to reach the disk, so the
// one of the game's end is still being written as the window goes: closed
// by the player, or destroyed under the game from outside (then the X
// library ends the process itself, past the game's own way out, as it does
// when the display goes away).
TEST(DesktopApp, TheWindowGoingRightAfterAGameSettlesLosesNothing) {
    struct Case {
        const char* what;
        bool destroyed;
    } cases[] = {{"closed", false}, {"destroyed from outside", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path data = dir.path() / "run" / "data";
        fs::create_directories(data);
        write_file(data / "savedata.ini", "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=500\n");
        const char* asan = std::getenv("ASAN_OPTIONS");
        GameRun game(dir.path() / "run", "",
                     std::string("LD_PRELOAD='" ARDESSA_SLOW_FSYNC "' ARDESSA_SLOW_FSYNC_MS=250 ASAN_OPTIONS='") +
                         (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0'");
        ASSERT_FALSE(game.window().empty()) << game.log();
        ASSERT_TRUE(game.wait_log("frame-log: first frame presented")) << game.log();
        game.click(480, 402);  // PLAY
        ASSERT_TRUE(game.wait_log("frame-log: images of StatsRoom made")) << game.log();
        game.click(830, 601);  // PLAY KENO
        ASSERT_TRUE(game.wait_log("frame-log: images of ClassicRoom made")) << game.log();
        game.xdo("key b");      // BET ONE
        game.click(319, 123);   // 1
        game.click(384, 123);   // 2
        game.xdo("key space");  // START

        // The end of the game, being written: the window goes at once.
        bool caught = false, already_on_disk = false;
        for (int t = 0; t < 20000 && !caught && !game.ended(); t += 2) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(data, ec)) {
                const std::string name = e.path().filename().string();
                if (name.rfind("savedata.ini.tmp-", 0) != 0) continue;
                const std::string text = read_file(e.path());
                if (text.find("\nwins=1") == std::string::npos && text.find("\nlosses=1") == std::string::npos)
                    continue;
                if (c.destroyed)
                    game.xdo("windowclose " + game.window());
                else
                    game.close();
                caught = true;
                const std::string now = read_file(data / "savedata.ini");
                already_on_disk =
                    now.find("\nwins=1") != std::string::npos || now.find("\nlosses=1") != std::string::npos;
                break;
            }
            if (!caught) SDL_Delay(2);
        }
        ASSERT_TRUE(caught) << "the game never settled\n" << game.log();
        EXPECT_FALSE(already_on_disk);  // or this test tests nothing
        const int status = game.wait_end();
        if (!c.destroyed) {
            EXPECT_EQ(status, 0) << game.log();
        }
        const std::string save = read_file(data / "savedata.ini");
        EXPECT_TRUE(save.find("\nwins=1") != std::string::npos || save.find("\nlosses=1") != std::string::npos)
            << save << game.log();
        // And the recall of it, with the money the save holds.
        const std::string history = read_file(data / "history.jsonl");
        ASSERT_EQ(std::count(history.begin(), history.end(), '\n'), 1) << history;
        const auto after = history.find("\"money_after\":");
        ASSERT_NE(after, std::string::npos) << history;
        const double money = std::stod(history.substr(after + 14));
        const auto credit = save.find("\ncredit=");
        ASSERT_NE(credit, std::string::npos) << save;
        EXPECT_DOUBLE_EQ(std::stod(save.substr(credit + 8)), money) << save << history;
    }
}

}  // namespace
}  // namespace ardessa::test
