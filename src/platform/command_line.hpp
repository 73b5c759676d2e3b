// The program's arguments in UTF-8, as every other text of the game. On
// Windows the C runtime's argv is in the ANSI code page, where a letter
// beyond it is lost (a "?" in its place): the system's own wide command
// line is read instead, once, at start.
#pragma once

#include <string>
#include <vector>

namespace ardessa {

// The arguments after the program's name.
std::vector<std::string> command_line_arguments(int argc, char** argv);

}  // namespace ardessa
