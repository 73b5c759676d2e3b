// The simulator's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulation.hpp"

namespace ardessa::sim {

enum class SimMode {
    Report,  // the return to player and the draw's figures, over many games
    Exact,   // the exact odds, no games played
};

struct CommandLine {
    SimMode mode = SimMode::Report;
    SimOptions sim;
    bool json = false;
    bool help = false;
};

// Parses the arguments after the program name; nullopt and `error` set for
// a bad one.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error);

const char* usage_text();

}  // namespace ardessa::sim
