// Runs the game binary as a child process, and kills it when told to.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ardessa::reliability {

struct ProcessEnd {
    bool started = false;
    bool killed = false;     // died of SIGKILL (ours, or one strace sent), not for the time it took
    bool timed_out = false;  // still running after kProcessLimit, so killed
    int status = -1;         // exit status when it exited
    int signal = 0;          // the signal it died of, if any
    std::chrono::microseconds took{0};
};

// How long a run may take before it is taken for hung: far past what a game
// of these scripts takes on a loaded machine.
inline constexpr std::chrono::seconds kProcessLimit{120};

// Runs `argv` with standard input from /dev/null and its output in `out` and
// `err`; with `kill_after`, sends SIGKILL that long after the start unless
// it has ended by then. A run still going after kProcessLimit is killed
// and said to have timed out.
ProcessEnd run_process(const std::vector<std::string>& argv, const std::filesystem::path& out,
                       const std::filesystem::path& err, std::optional<std::chrono::microseconds> kill_after = {});

}  // namespace ardessa::reliability
