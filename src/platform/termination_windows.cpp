// Termination on Windows: the console's Ctrl+C and Ctrl+Break, its window
// closed, the player logging off or the system shutting down. The window's
// own close (WM_CLOSE) arrives through SDL as a quit, as on every system.
#include <fcntl.h>
#include <io.h>
#include <signal.h>
#include <windows.h>

#include <atomic>

#include "platform/termination.hpp"

namespace ardessa {
namespace {

std::atomic<int> g_signal{0};
HANDLE g_main_thread = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
    g_signal.store(event == CTRL_C_EVENT ? SIGINT : SIGTERM);
    // A script read from standard input may be blocked on it: make it read
    // the end instead, and cut short a read already waiting.
    const int null_fd = ::_open("NUL", _O_RDONLY | _O_BINARY);
    if (null_fd >= 0) {
        ::_dup2(null_fd, 0);
        ::_close(null_fd);
    }
    if (g_main_thread) ::CancelSynchronousIo(g_main_thread);
    // The system ends the process once this returns from a close, a log-off
    // or a shutdown: give the game the time to finish its saves first.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) ::Sleep(4000);
    return TRUE;
}

}  // namespace

void install_termination_handlers() {
    static const bool installed = [] {
        ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &g_main_thread, 0, FALSE,
                          DUPLICATE_SAME_ACCESS);
        return ::SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
    }();
    (void)installed;
}

int termination_signal() { return g_signal.load(); }

// The console's events come on a thread of their own: nothing to keep away.
std::thread thread_without_signals(std::function<void()> run) { return std::thread(std::move(run)); }

}  // namespace ardessa
