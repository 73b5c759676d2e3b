// Problems with files and devices are reported once per launch, not once
// per frame.
#pragma once

#include <string_view>

namespace ardessa {

// Logs `message` as an error the first time `key` is seen in this process.
void log_error_once(std::string_view key, std::string_view message);

}  // namespace ardessa
