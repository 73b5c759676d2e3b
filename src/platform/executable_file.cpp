#include "platform/executable_file.hpp"

#include <system_error>

namespace ardessa {

std::filesystem::path executable_file() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace ardessa
