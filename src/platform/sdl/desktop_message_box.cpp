#include "platform/sdl/desktop_message_box.hpp"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "platform/log.hpp"
#include "platform/termination.hpp"

namespace ardessa {

DesktopMessageBox::DesktopMessageBox(const std::string& title, const std::string& text) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        log_info(std::string("no message box: ") + std::strerror(errno));
        return;
    }
    if (pid == 0) {
        // The box and any helper SDL starts for it form a group of their own,
        // so that the game can take them all down at once.
        ::setpgid(0, 0);
        for (const int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
        const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
        if (shown != 0) log_info(std::string("no message box: ") + SDL_GetError());
        ::_exit(shown == 0 ? 0 : 1);
    }
    ::setpgid(pid, pid);  // either side may come first
    pid_ = pid;
}

DesktopMessageBox::~DesktopMessageBox() { take_down(); }

void DesktopMessageBox::take_down() {
    if (pid_ < 0) return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

void DesktopMessageBox::wait() {
    while (pid_ >= 0) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            ::kill(-pid_, SIGKILL);  // a helper of the box's, if one is left
            pid_ = -1;
            return;
        }
        if (termination_signal() != 0) return take_down();
        // A signal cuts the pause short (the handlers do not restart calls).
        const timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace ardessa
