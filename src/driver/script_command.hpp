// One line of a driver script, read into a command. Pure: the reader knows
// nothing of the game, so it can be tested (and fuzzed) on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/input.hpp"

namespace ardessa {

// Frame counts beyond this (about 46 hours of play) are taken for a mistake.
inline constexpr long long kMaxScriptFrames = 10'000'000;

struct ScriptCommand {
    enum class Kind { TouchName, TouchPoint, Key, Focus, Back, Frames, Until, Dump, Screenshot, Quit };
    Kind kind = Kind::Dump;
    std::string name;        // TouchName, Focus: the object; Until: the variable
    std::string value;       // Until: the value awaited (a number, or a room name for `room`)
    std::string path;        // Screenshot
    double x = 0, y = 0;     // TouchPoint
    Key key = Key::Other;    // Key
    long long count = 0;     // Frames: how many; Until: at most how many
};

struct ScriptLine {
    std::optional<ScriptCommand> command;  // none for a blank line or a comment
    std::string error;                     // set for a line that is not a command
};

ScriptLine read_script_line(std::string_view line);

// A line as a message may quote it: control bytes shown as '?', and a long
// line cut with its length said.
std::string quote_script_line(std::string_view line);

}  // namespace ardessa
