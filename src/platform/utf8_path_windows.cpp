// Paths on Windows are UTF-16: made of UTF-8 and given back as UTF-8.
#include <string>

#include "platform/utf8_path.hpp"

namespace ardessa {

std::filesystem::path path_of_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8_of_path(const std::filesystem::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

std::FILE* open_c_file(const std::string& path, const char* mode) {
    const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(path_of_utf8(path).c_str(), wide_mode.c_str());
}

}  // namespace ardessa
