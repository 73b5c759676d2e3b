// Runs the real game binary headless under a script, as a player's bug
// report or an outside tool would.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "support/harness.hpp"

namespace ardessa::test {

struct BinaryRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;  // standard output: one dump a line
    std::string err;  // standard error
    std::vector<std::string> lines() const;
};

// `script` is written into `dir`, which is also the save folder; `args` are
// added to --headless --script FILE --data-dir DIR.
BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const std::string& args = "");

// Any command line, through the shell under `bounded`: its status, output
// and errors.
BinaryRun run_command(const std::string& command);

// The game binary running in the background, its script fed through a pipe
// (so it holds its data folder until the pipe closes).
class RunningGame {
public:
    // Starts `ardessa <args>` with the extra environment `env` ("NAME=value"),
    // in folder `cwd` (empty: the test's own).
    RunningGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::string& cwd = {});
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    void send(const std::string& script_text);
    void close_input();
    void signal(int sig);
    // Waits for the end (kCommandLimit at most, then kills it and returns -1); the exit
    // status, or 128 + the signal that ended it.
    int wait();
    // Standard output and error so far (complete once wait() has returned).
    std::string out() const;
    std::string err() const;

private:
    int pid_ = -1;
    int in_ = -1;
    TempDir logs_;
    int status_ = -1;
};

}  // namespace ardessa::test
