// Runs the real game binary headless under a script, as a player's bug
// report or an outside tool would, and the simulator: as child processes
// given argument lists (no shell between), on POSIX systems and on Windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace ardessa::test {

struct BinaryRun {
    int status = -1;  // exit status; 128 + the signal that ended it; 124 when the limit ended it
    std::string out;  // standard output: one dump a line
    std::string err;  // standard error
    std::vector<std::string> lines() const;
};

// A program to run and what it is given.
struct Command {
    std::vector<std::string> args = {};  // the program, then its arguments
    std::vector<std::string> env = {};   // "NAME=value", over the suite's own environment
    std::string cwd = {};                // empty: the suite's own folder
    std::string input = {};              // the whole of standard input
    // Where standard output goes instead of BinaryRun::out (null_device() to drop it).
    std::filesystem::path out_file = {};
    int limit = kCommandLimit;  // seconds, then it is ended
};

// Runs it to its end, or to its limit (status 124); status -1 when it could
// not be started.
BinaryRun run(const Command& command);
// The game's and the simulator's command lines.
std::vector<std::string> game_command(const std::vector<std::string>& args = {});
std::vector<std::string> sim_command(const std::vector<std::string>& args = {});
// "--seed 5 --cards 2" as its words (for arguments without spaces).
std::vector<std::string> words(const std::string& text);
// The file that takes whatever is written to it.
std::filesystem::path null_device();
// A path as a command line gives it to the programs (UTF-8).
std::string arg(const std::filesystem::path& p);

// `script` is written into `dir`, which is also the save folder; `args` are
// added to --headless --script FILE --data-dir DIR.
BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const std::vector<std::string>& args = {});
// The same with `args` as one text of words (options and numbers: a path,
// which may hold a space, goes in the list form).
inline BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const char* args) {
    return run_game_binary(dir, script, words(args));
}

// Whether run_command has a shell to run its text in (not on Windows, where
// the cases that need one skip).
#ifdef _WIN32
inline constexpr bool kShell = false;
#else
inline constexpr bool kShell = true;
#endif
// Any command line, through the shell under `bounded`: its status, output
// and errors.
BinaryRun run_command(const std::string& command);

// The status of a program ended by RunningGame::kill (128 + SIGKILL).
inline constexpr int kKilledStatus = 137;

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
    // Asks the game to end as the system does: a signal on POSIX systems; on
    // Windows, whatever `sig`, the console's Ctrl+Break (the game sees SIGTERM).
    // False when it could not be delivered.
    bool signal(int sig);
    // Ends it at once, as a power cut or the task manager would: SIGKILL,
    // TerminateProcess. Its status is then kKilledStatus.
    void kill();
    // Waits for the end (kCommandLimit at most, then kills it and returns -1); the exit
    // status, or 128 + the signal that ended it.
    int wait();
    // Standard output and error so far (complete once wait() has returned).
    std::string out() const;
    std::string err() const;

private:
#ifdef _WIN32
    void* process_ = nullptr;
    void* in_ = nullptr;
    unsigned long id_ = 0;
#else
    int pid_ = -1;
    int in_ = -1;
#endif
    TempDir logs_;
    int status_ = -1;
};

}  // namespace ardessa::test
