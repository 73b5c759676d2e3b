// The game's log: plain lines on stderr, never shown to the player.
#pragma once

#include <string_view>

namespace ardessa {

void log_info(std::string_view message);
void log_error(std::string_view message);

}  // namespace ardessa
