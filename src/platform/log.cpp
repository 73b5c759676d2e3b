#include "platform/log.hpp"

#include <cstdio>

namespace ardessa {

void log_info(std::string_view message) {
    std::fprintf(stderr, "ardessa: %.*s\n", static_cast<int>(message.size()), message.data());
}

void log_error(std::string_view message) {
    std::fprintf(stderr, "ardessa: error: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace ardessa
