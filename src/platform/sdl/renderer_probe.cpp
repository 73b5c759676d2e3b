#include "platform/sdl/renderer_probe.hpp"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/termination.hpp"
extern char** environ;
#define ARDESSA_CAN_PROBE 1
#endif

namespace ardessa {

RendererProbe::RendererProbe(RendererProbe&& other) noexcept
    : pid_(other.pid_), started_(other.started_), out_(other.out_), why_not_(std::move(other.why_not_)) {
    other.pid_ = -1;
    other.out_ = -1;
}

RendererProbe::~RendererProbe() { stop(); }

#if defined(ARDESSA_CAN_PROBE)

RendererProbe RendererProbe::start() {
    RendererProbe p;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        p.why_not_ = std::string("no pipe: ") + std::strerror(errno);
        return p;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // What a GL driver says on its way is of no use here.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char name[] = "ardessa";
    char arg[64];
    std::snprintf(arg, sizeof arg, "%s", kProbeArgument);
    char* argv[] = {name, arg, nullptr};
    pid_t pid = -1;
    const int err = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (err != 0) {
        ::close(fds[0]);
        p.why_not_ = std::string("cannot start the check: ") + std::strerror(err);
        return p;
    }
    p.pid_ = pid;
    p.started_ = std::chrono::steady_clock::now();
    p.out_ = fds[0];
    return p;
}

bool RendererProbe::possible() { return true; }

int RendererProbe::elapsed_ms() const {
    if (!started()) return 0;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count());
}

bool RendererProbe::overdue(int timeout_ms) const {
    return started() && std::chrono::steady_clock::now() - started_ >= std::chrono::milliseconds(timeout_ms);
}

ProbeReport RendererProbe::wait(int timeout_ms) {
    ProbeReport r;
    if (!started()) {
        r.why = why_not_;
        return r;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = started_ + std::chrono::milliseconds(timeout_ms);
    const auto left_ms = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<int>(left > 0 ? left : 0);
    };
    std::string out;
    bool ended = false;
    while (!ended) {
        pollfd pfd{out_, POLLIN, 0};
        const int n = ::poll(&pfd, 1, left_ms());
        // A termination signal cuts the poll short: the app is ending, the
        // answer no longer matters.
        if (termination_signal() != 0) {
            stop();
            r.why = "the app is ending";
            return r;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the time is up
        char buf[512];
        const ssize_t got = ::read(out_, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
            ended = true;
        else if (out.size() < 4096)
            out.append(buf, static_cast<std::size_t>(got));
    }
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && left_ms() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done == pid_) {
        pid_ = -1;
    } else {
        stop();
        r.why = "no answer within " + std::to_string(timeout_ms) + " ms";
        return r;
    }
    ::close(out_);
    out_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.why = WIFSIGNALED(status) ? "it ended on signal " + std::to_string(WTERMSIG(status))
                                    : "it ended with status " + std::to_string(WEXITSTATUS(status));
        return r;
    }
    const auto nl = out.find('\n');
    if (nl == std::string::npos) {
        r.why = "it gave no answer";
        return r;
    }
    r.ran = true;
    r.renderer = out.substr(0, nl);
    r.gl = out.substr(nl + 1);
    while (!r.gl.empty() && (r.gl.back() == '\n' || r.gl.back() == '\r')) r.gl.pop_back();
    return r;
}

bool RendererProbe::answered() const {
    if (out_ < 0) return false;
    pollfd pfd{out_, POLLIN, 0};
    // The child closes its output as it ends.
    return ::poll(&pfd, 1, 0) == 1 && (pfd.revents & POLLHUP) != 0;
}

void RendererProbe::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (out_ >= 0) {
        ::close(out_);
        out_ = -1;
    }
}

#else

RendererProbe RendererProbe::start() {
    RendererProbe p;
    p.why_not_ = "no check on this system";
    return p;
}

ProbeReport RendererProbe::wait(int) {
    ProbeReport r;
    r.why = why_not_;
    return r;
}

bool RendererProbe::possible() { return false; }

bool RendererProbe::answered() const { return false; }

bool RendererProbe::overdue(int) const { return false; }

int RendererProbe::elapsed_ms() const { return 0; }

void RendererProbe::stop() {}

#endif

int run_renderer_probe() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("ardessa renderer check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          16, 16, SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    std::string name = "none", gl;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) name = info.name;
        if (name.rfind("opengl", 0) == 0) {
            using GetString = const GLubyte*(APIENTRY*)(GLenum);
            if (const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                if (const GLubyte* s = get(GL_RENDERER)) gl = reinterpret_cast<const char*>(s);
        }
    }
    std::printf("%s\n%s\n", name.c_str(), gl.c_str());
    std::fflush(stdout);
    // Nothing to tidy: tearing GL down would only cost time.
    std::_Exit(0);
}

}  // namespace ardessa
