// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation.hpp"

namespace ardessa::sim {

enum class SimMode {
    Report,     // the return to player and the draw's figures, over many games
    Exact,      // the exact odds, no games played
    Battery,    // the lab's battery of tests on the draw
    DumpRaw,    // the generator's raw words, for the standard batteries
    DumpDraws,  // games' draws as bytes
};

struct CommandLine {
    SimMode mode = SimMode::Report;
    SimOptions sim;               // games, seed and threads of the report and the battery
    bool seeded = false;          // --seed was given (the dumps seed from the system's entropy otherwise)
    std::uint64_t dump_count = 0;  // words or games to dump
    std::string draws;             // --draws: the battery reads this file ("-": standard input)
    bool json = false;
    bool help = false;
};

// The battery's default count of games (the report's is per spot count).
inline constexpr std::uint64_t kBatteryGames = 1'000'000;

// Parses the arguments after the program name; nullopt and `error` set for
// a bad one.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error);

const char* usage_text();

}  // namespace ardessa::sim
