// A message box in a process of its own (a thread on Windows, where closing
// its window takes it down), for what the player must be told
// though the game may have no window yet (a desktop app started from a menu
// has no terminal). It never holds up the game, and a signal that ends the
// game takes the box with it: SDL's box blocks its caller until answered.
#pragma once

#include <sys/types.h>

#include <string>

namespace ardessa {

class DesktopMessageBox {
public:
    // Shows it at once; where none can be shown, says so in the log.
    DesktopMessageBox(const std::string& title, const std::string& text);
    // Takes the box down if it is still up.
    ~DesktopMessageBox();
    DesktopMessageBox(const DesktopMessageBox&) = delete;
    DesktopMessageBox& operator=(const DesktopMessageBox&) = delete;

    // Waits until the player closes it, or until a termination signal
    // (SIGTERM, SIGINT, SIGHUP) asks the app to end, which closes it.
    void wait();

private:
    void take_down();

    pid_t pid_ = -1;          // the box's process, or its thread's id where it is a thread
    void* thread_ = nullptr;  // the thread, where the box is one
};

}  // namespace ardessa
