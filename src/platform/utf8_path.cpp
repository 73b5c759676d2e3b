// Paths on POSIX systems are bytes, UTF-8 by convention: nothing to convert.
#include "platform/utf8_path.hpp"

namespace ardessa {

std::filesystem::path path_of_utf8(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::string utf8_of_path(const std::filesystem::path& path) { return path.string(); }

std::FILE* open_c_file(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

}  // namespace ardessa
