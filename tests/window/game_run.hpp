// The game's binary run in its window, in the background, for the window
// tests that look at it from the outside.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/harness.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {

// One run of the game in its window, in the background, its output in a log.
class GameRun {
public:
    // `data`: the data folder (none: `dir`/data).
    GameRun(const std::filesystem::path& dir, const std::string& args, const std::string& env = "",
            std::filesystem::path data = {})
        : dir_(dir), data_(data.empty() ? dir / "data" : data) {
        std::filesystem::create_directories(dir_);
        std::filesystem::remove(dir_ / "status");
        write_file(dir_ / "run.sh", "cd '" + dir_.string() + "'\nexport ARDESSA_FRAME_LOG=1\n" + env +
                                        " '" ARDESSA_BINARY "' --data-dir '" + data_.string() + "' --seed 5 " + args +
                                        " >log 2>&1 &\necho $! >pid\nwait $!\necho $? >status\n");
        run_command("bash '" + (dir_ / "run.sh").string() + "' >/dev/null 2>&1 &");
        wait_until([&] {
            pid_ = read_file(dir_ / "pid");
            while (!pid_.empty() && pid_.back() == '\n') pid_.pop_back();
            return !pid_.empty();
        });
    }
    ~GameRun() {
        if (!ended() && !pid_.empty()) run_command("kill -9 " + pid_ + " 2>/dev/null");
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Its window, found by its title and its process; empty if none came.
    std::string window() {
        if (window_.empty()) {
            // A search comes back empty when a window goes while it looks
            // (the GL check's hidden one, once the first frame is shown):
            // it looks again, within the bound.
            wait_until([&] {
                window_ = run_command("timeout -k 2 60 xdotool search --sync --pid " + pid_ +
                                      " --name '^Ardessa$' 2>/dev/null | head -n1")
                              .output;
                return !window_.empty() || ended();
            });
            if (!window_.empty()) run_command("timeout -k 2 60 xdotool windowfocus --sync " + window_);
        }
        return window_;
    }
    std::string geometry() { return run_command("xdotool getwindowgeometry " + window()).output; }
    bool ended() const { return std::filesystem::exists(dir_ / "status") && !read_file(dir_ / "status").empty(); }
    // Waits until it ends, at most `max_ms`; its exit status, or -1.
    int wait_end(int max_ms = 60000) {
        for (int t = 0; t < max_ms && !ended(); t += 10) SDL_Delay(10);
        return ended() ? std::stoi(read_file(dir_ / "status")) : -1;
    }
    std::string log() const { return read_file(dir_ / "log"); }
    // Waits until the log holds `line` (a frame log line: the first frame, a
    // screen entered; the renderer chosen), at most a minute.
    bool wait_log(const std::string& line) {
        return wait_until([&] { return log().find(line) != std::string::npos || ended(); }) &&
               log().find(line) != std::string::npos;
    }
    std::filesystem::path data() const { return data_; }
    const std::string& pid() const { return pid_; }
    std::string place() const { return read_file(data() / "window.ini"); }
    void xdo(const std::string& args) { run_command("timeout -k 2 60 xdotool " + args); }
    // A click at a point of the 960 x 640 window.
    void click(int x, int y) {
        // The game takes the clicks in the order they come.
        xdo("mousemove --window " + window() + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    void close() { ASSERT_TRUE(ask_window_to_close(window())); }
    // Closes the window once the GL check's answer is in the log (at once
    // where it was remembered), so that the answer is kept however long the
    // check took on a busy machine.
    void close_after_answer() {
        ASSERT_TRUE(wait_log("the GL renderer here is ")) << log();
        close();
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path data_;
    std::string pid_;
    std::string window_;
};

}  // namespace ardessa::test
