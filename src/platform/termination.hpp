// The platform's quit and termination signals (SIGTERM, SIGINT, SIGHUP)
// become a request that the loops see between frames, so that the game ends
// the way it does when the player quits: every save written first.
#pragma once

#include <functional>
#include <thread>

namespace ardessa {

// Installs the handlers (once). A read of a script on standard input ends:
// the signal interrupts it, and standard input then reads as empty.
void install_termination_handlers();
// The signal that asked the app to end, or 0.
int termination_signal();
// Starts a thread that takes no termination signal: it must reach the
// thread that runs the game (and interrupt a read it is blocked in).
std::thread thread_without_signals(std::function<void()> run);

}  // namespace ardessa
