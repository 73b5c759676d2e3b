#include "reliability/game_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace ardessa::reliability {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until the child ends or `until` passes; true when it ended.
bool wait_until(pid_t pid, Clock::time_point until) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) break;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            const int r = ::ppoll(&p, 1, &ts, nullptr);
            if (r > 0) {
                ::close(pidfd);
                return true;
            }
            if (r < 0 && errno != EINTR) break;
        } else {
            ::nanosleep(&ts, nullptr);
        }
    }
    if (pidfd >= 0) ::close(pidfd);
    int st = 0;
    return ::waitpid(pid, &st, WNOHANG | WNOWAIT) == pid;
}

}  // namespace

ProcessEnd run_process(const std::vector<std::string>& argv, const std::filesystem::path& out,
                       const std::filesystem::path& err, std::optional<std::chrono::microseconds> kill_after) {
    ProcessEnd end;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const auto start = Clock::now();
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return end;
    end.started = true;

    if (kill_after && *kill_after < kProcessLimit && !wait_until(pid, start + *kill_after)) ::kill(pid, SIGKILL);
    bool hung = false;
    if (!wait_until(pid, start + kProcessLimit)) {
        ::kill(pid, SIGKILL);
        hung = true;
    }
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    end.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    if (WIFEXITED(st)) end.status = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) {
        end.signal = WTERMSIG(st);
        end.killed = end.signal == SIGKILL && !hung;
    }
    end.timed_out = hung;
    return end;
}

}  // namespace ardessa::reliability
