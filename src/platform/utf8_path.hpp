// Paths as the game's own text holds them, in UTF-8, and back. SDL's
// per-user folder, the command line (command_line.hpp), the scripts and the
// log are UTF-8, while a std::filesystem::path made of a std::string takes
// it, on Windows, for the ANSI code page byte by byte (a user name with
// letters beyond ASCII would name another folder). Every path made of text,
// and every path put into text, goes through these two.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace ardessa {

std::filesystem::path path_of_utf8(std::string_view text);
std::string utf8_of_path(const std::filesystem::path& path);
// std::fopen of a path in UTF-8.
std::FILE* open_c_file(const std::string& path, const char* mode);

}  // namespace ardessa
