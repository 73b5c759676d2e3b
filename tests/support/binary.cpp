#include "support/binary.hpp"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <thread>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

extern char** environ;
#endif

#include <chrono>
#include <sstream>

namespace ardessa::test {

namespace fs = std::filesystem;

std::vector<std::string> BinaryRun::lines() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> game_command(const std::vector<std::string>& args) {
    std::vector<std::string> c{ARDESSA_BINARY};
    c.insert(c.end(), args.begin(), args.end());
    return c;
}

std::vector<std::string> sim_command(const std::vector<std::string>& args) {
    std::vector<std::string> c{ARDESSA_SIM_BINARY};
    c.insert(c.end(), args.begin(), args.end());
    return c;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> w;
    std::istringstream in(text);
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const std::vector<std::string>& args) {
    const auto script_path = dir.path() / "script.txt";
    write_file(script_path, script);
    std::vector<std::string> all{"--headless", "--script", arg(script_path), "--data-dir", arg(dir.path())};
    all.insert(all.end(), args.begin(), args.end());
    return run({game_command(all)});
}

namespace {

std::string limit_note(int limit) { return "\n(ended by the limit of " + std::to_string(limit) + " s)\n"; }

}  // namespace

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// One argument, quoted so that the C runtime's parser (and
// CommandLineToArgvW) gives it back as it was: backslashes are literal but
// before a quote, where each is doubled and the quote escaped.
void append_quoted(std::wstring& line, const std::wstring& a) {
    if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += a;
        return;
    }
    line += L'"';
    for (auto it = a.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != a.end() && *it == L'\\') ++it, ++backslashes;
        if (it == a.end()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += *it;
    }
    line += L'"';
}

std::wstring command_line(const std::vector<std::string>& args) {
    std::wstring line;
    for (const std::string& a : args) {
        if (!line.empty()) line += L' ';
        append_quoted(line, wide(a));
    }
    return line;
}

std::wstring name_of(const std::wstring& var) {
    // A leading '=' belongs to the name (the shell's "=C:=C:\..." entries).
    return var.substr(0, var.find(L'=', 1));
}

// The suite's environment with `extra` over it, as CreateProcessW takes it.
std::wstring environment_block(const std::vector<std::string>& extra) {
    std::vector<std::wstring> vars;
    if (wchar_t* block = ::GetEnvironmentStringsW()) {
        for (const wchar_t* p = block; *p; p += std::wcslen(p) + 1) vars.emplace_back(p);
        ::FreeEnvironmentStringsW(block);
    }
    for (const std::string& e : extra) {
        const std::wstring var = wide(e), name = name_of(var);
        std::erase_if(vars, [&](const std::wstring& v) { return ::_wcsicmp(name_of(v).c_str(), name.c_str()) == 0; });
        vars.push_back(var);
    }
    std::sort(vars.begin(), vars.end(),
              [](const std::wstring& a, const std::wstring& b) { return ::_wcsicmp(a.c_str(), b.c_str()) < 0; });
    std::wstring block;
    for (const std::wstring& v : vars) block += v + L'\0';
    return block + L'\0';
}

HANDLE inheritable(const fs::path& p, bool write) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    const bool device = p == null_device();
    return ::CreateFileW(p.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                         write && !device ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with these standard handles; its process and id, or
// a null process.
PROCESS_INFORMATION start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& cwd, HANDLE in, HANDLE out, HANDLE err, DWORD flags) {
    PROCESS_INFORMATION pi{};
    if (args.empty()) return pi;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    std::wstring line = command_line(args), block = environment_block(env);
    const std::wstring folder = wide(cwd);
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | flags,
                          block.data(), folder.empty() ? nullptr : folder.c_str(), &si, &pi))
        return PROCESS_INFORMATION{};
    ::CloseHandle(pi.hThread);
    return pi;
}

int exit_code(HANDLE process) {
    DWORD code = 0;
    return ::GetExitCodeProcess(process, &code) ? static_cast<int>(code) : -1;
}

}  // namespace

std::string arg(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

fs::path null_device() { return "NUL"; }

BinaryRun run(const Command& c) {
    BinaryRun r;
    TempDir logs;
    const fs::path in_path = logs.path() / "in", err_path = logs.path() / "err";
    const fs::path out_path = c.out_file.empty() ? logs.path() / "out" : c.out_file;
    write_file(in_path, c.input);
    HANDLE in = inheritable(in_path, false), out = inheritable(out_path, true), err = inheritable(err_path, true);
    PROCESS_INFORMATION pi{};
    if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE)
        pi = start(c.args, c.env, c.cwd, in, out, err, 0);
    for (HANDLE h : {in, out, err})
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    if (!pi.hProcess) {
        r.err = "cannot start " + (c.args.empty() ? std::string("nothing") : c.args[0]) + " (error " +
                std::to_string(::GetLastError()) + ")";
        return r;
    }
    if (::WaitForSingleObject(pi.hProcess, static_cast<DWORD>(c.limit) * 1000) == WAIT_TIMEOUT) {
        ::TerminateProcess(pi.hProcess, 124);
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        r.status = 124;
    } else {
        r.status = exit_code(pi.hProcess);
    }
    ::CloseHandle(pi.hProcess);
    if (c.out_file.empty()) r.out = read_file(out_path);
    r.err = read_file(err_path);
    if (r.status == 124) r.err += limit_note(c.limit);
    return r;
}

BinaryRun run_command(const std::string& command) {
    BinaryRun r;
    r.err = "no shell to run " + command;
    return r;
}

RunningGame::RunningGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& cwd) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!::CreatePipe(&read_end, &write_end, &sa, 1 << 16)) return;
    ::SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE out = inheritable(logs_.path() / "out", true), err = inheritable(logs_.path() / "err", true);
    // A group of its own, which the console's Ctrl+Break can be sent to alone.
    const PROCESS_INFORMATION pi = start(game_command(args), env, cwd, read_end, out, err, CREATE_NEW_PROCESS_GROUP);
    for (HANDLE h : {read_end, out, err})
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    if (!pi.hProcess) {
        ::CloseHandle(write_end);
        return;
    }
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
    in_ = write_end;
}

RunningGame::~RunningGame() {
    close_input();
    if (process_ && status_ < 0) {
        ::TerminateProcess(process_, kKilledStatus);
        ::WaitForSingleObject(process_, INFINITE);
    }
    if (process_) ::CloseHandle(process_);
}

void RunningGame::send(const std::string& text) {
    std::size_t done = 0;
    while (in_ && done < text.size()) {
        DWORD n = 0;
        if (!::WriteFile(in_, text.data() + done, static_cast<DWORD>(text.size() - done), &n, nullptr) || n == 0) break;
        done += n;
    }
}

void RunningGame::close_input() {
    if (in_) ::CloseHandle(in_);
    in_ = nullptr;
}

void RunningGame::kill() {
    if (process_) ::TerminateProcess(process_, kKilledStatus);
}

bool RunningGame::signal(int) { return process_ && ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, id_); }

int RunningGame::wait() {
    if (status_ >= 0 || !process_) return status_;
    // A game that hangs fails the test instead of stalling the suite.
    if (::WaitForSingleObject(process_, static_cast<DWORD>(kCommandLimit) * 1000) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_, kKilledStatus);
        ::WaitForSingleObject(process_, INFINITE);
        return status_ = -1;
    }
    return status_ = exit_code(process_);
}

#else

namespace {

// The environment with `extra` ("NAME=value") over it.
std::vector<std::string> environment_with(const std::vector<std::string>& extra) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) vars.emplace_back(*e);
    for (const std::string& v : extra) {
        const std::string name = v.substr(0, v.find('=') + 1);
        std::erase_if(vars, [&](const std::string& old) { return old.starts_with(name); });
        vars.push_back(v);
    }
    return vars;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Forks and executes `args` with the standard streams given; its process id
// (-1 when it could not fork). A program that cannot be run exits 127.
pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& cwd, int in, int out,
            int err, bool own_group) {
    std::vector<std::string> vars = environment_with(env);
    const std::vector<char*> argv = pointers(args), envp = pointers(vars);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (own_group) ::setpgid(0, 0);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

// Its wait status once it has ended, `limit` seconds at most; nullopt when it had not.
std::optional<int> wait_at_most(pid_t pid, int limit) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
    int st = 0;
    while (::waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) return std::nullopt;
        ::usleep(5000);
    }
    return st;
}

int status_of(int st) { return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st); }

}  // namespace

std::string arg(const fs::path& p) { return p.string(); }

fs::path null_device() { return "/dev/null"; }

BinaryRun run(const Command& c) {
    BinaryRun r;
    if (c.args.empty()) return r;
    TempDir logs;
    const fs::path in_path = logs.path() / "in", err_path = logs.path() / "err";
    const fs::path out_path = c.out_file.empty() ? logs.path() / "out" : c.out_file;
    write_file(in_path, c.input);
    const int in = ::open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Its own process group, so that the limit ends whatever it started too.
    const pid_t pid = in >= 0 && out >= 0 && err >= 0 ? spawn(c.args, c.env, c.cwd, in, out, err, true) : -1;
    for (const int fd : {in, out, err})
        if (fd >= 0) ::close(fd);
    if (pid < 0) {
        r.err = "cannot start " + c.args[0];
        return r;
    }
    if (const auto st = wait_at_most(pid, c.limit)) {
        r.status = status_of(*st);
    } else {
        ::kill(-pid, SIGKILL);
        int ignored = 0;
        ::waitpid(pid, &ignored, 0);
        r.status = 124;
    }
    if (c.out_file.empty()) r.out = read_file(out_path);
    r.err = read_file(err_path);
    if (r.status == 124) r.err += limit_note(c.limit);
    return r;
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

RunningGame::RunningGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& cwd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const int out = ::open((logs_.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open((logs_.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = out >= 0 && err >= 0 ? spawn(game_command(args), env, cwd, fds[0], out, err, false) : -1;
    for (const int fd : {fds[0], out, err})
        if (fd >= 0) ::close(fd);
    in_ = fds[1];
}

RunningGame::~RunningGame() {
    close_input();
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

void RunningGame::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

bool RunningGame::signal(int sig) { return pid_ > 0 && ::kill(pid_, sig) == 0; }

int RunningGame::wait() {
    if (status_ >= 0 || pid_ <= 0) return status_;
    // A game that hangs fails the test instead of stalling the suite.
    const auto st = wait_at_most(pid_, kCommandLimit);
    if (!st) {
        ::kill(pid_, SIGKILL);
        int ignored = 0;
        ::waitpid(pid_, &ignored, 0);
        return status_ = -1;
    }
    return status_ = status_of(*st);
}

#endif

std::string RunningGame::out() const { return read_file(logs_.path() / "out"); }
std::string RunningGame::err() const { return read_file(logs_.path() / "err"); }

}  // namespace ardessa::test
