#include "platform/standard_streams.hpp"

#include <csignal>

namespace ardessa {

// POSIX streams are bytes already, and a program keeps its terminal.
void use_standard_streams() {}

void ignore_closed_pipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace ardessa
