// Waiting for a forked child with a bound, for the tests that kill one
// part-way through its work.
#pragma once

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace ardessa::test {

// The child's wait status once it has ended; -1 when it was still running a
// minute on, and was killed then.
inline int wait_child(pid_t pid) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        struct timespec pause {
            0, 2'000'000
        };
        ::nanosleep(&pause, nullptr);
    }
    return status;
}

}  // namespace ardessa::test
#endif
