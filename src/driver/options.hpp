// The command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ardessa {

struct Options {
    bool headless = false;
    std::optional<std::string> script;  // "-" for standard input
    std::optional<std::uint64_t> seed;
    std::optional<std::string> data_dir;
    std::optional<std::string> platform;
    std::optional<std::string> assets_dir;
    // Stamp recorded games from this time (seconds since 1970 UTC) on, as
    // the frames advance, instead of the system's clock.
    std::optional<std::int64_t> clock;
    bool history = false;  // print the recall of settled games and leave
    // Less motion on the screen (--reduced-motion), or full (--full-motion);
    // none: as remembered, in the window.
    std::optional<bool> reduced_motion;
    bool help = false;
    bool version = false;
};

// Parses argv; on error returns nullopt and sets `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

const char* usage_text();

}  // namespace ardessa
