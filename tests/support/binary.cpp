#include "support/binary.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace ardessa::test {

std::vector<std::string> BinaryRun::lines() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

BinaryRun run_command(const std::string& command) {
    TempDir logs;
    const auto err_path = logs.path() / "err";
    BinaryRun r;
    FILE* p = ::popen((bounded(command) + " 2>" + err_path.string()).c_str(), "r");
    if (!p) return r;
    std::array<char, 65536> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = read_file(err_path);
    if (timed_out(r.status))
        r.err += "\n(status " + std::to_string(r.status) + ": ended by the limit of " + std::to_string(kCommandLimit) +
                 " s, or killed)\n";
    return r;
}

BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const std::string& args) {
    const auto script_path = dir.path() / "script.txt";
    write_file(script_path, script);
    return run_command(std::string(ARDESSA_BINARY) + " --headless --script " + script_path.string() + " --data-dir " +
                       dir.path().string() + " " + args);
}

RunningGame::RunningGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& cwd) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string out_path = (logs_.path() / "out").string();
    const std::string err_path = (logs_.path() / "err").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fds[0], STDIN_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const int o = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, STDOUT_FILENO);
        ::dup2(e, STDERR_FILENO);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
        for (const auto& v : env) ::putenv(const_cast<char*>(v.c_str()));
        std::vector<char*> argv{const_cast<char*>(ARDESSA_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ARDESSA_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(fds[0]);
    in_ = fds[1];
}

RunningGame::~RunningGame() {
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

void RunningGame::send(const std::string& text) {
    std::size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void RunningGame::close_input() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

void RunningGame::signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
}

int RunningGame::wait() {
    if (status_ >= 0 || pid_ <= 0) return status_;
    int st = 0;
    // A game that hangs fails the test instead of stalling the suite.
    for (int waited = 0; ::waitpid(pid_, &st, WNOHANG) == 0; ++waited) {
        if (waited == 100 * kCommandLimit) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &st, 0);
            return status_ = -1;
        }
        ::usleep(10000);
    }
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

std::string RunningGame::out() const { return read_file(logs_.path() / "out"); }
std::string RunningGame::err() const { return read_file(logs_.path() / "err"); }

}  // namespace ardessa::test
