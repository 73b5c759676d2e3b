#include "platform/log_once.hpp"

#include <mutex>
#include <set>
#include <string>

#include "platform/log.hpp"

namespace ardessa {

void log_error_once(std::string_view key, std::string_view message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        if (seen.find(key) != seen.end()) return;
        seen.emplace(key);
    }
    log_error(message);
}

}  // namespace ardessa
