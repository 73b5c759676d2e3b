#include "sim_options.hpp"

#include <charconv>
#include <cstdint>

namespace ardessa::sim {
namespace {

// A whole number in [lo, hi], decimal digits only.
std::optional<std::uint64_t> whole(const std::string& text, std::uint64_t lo, std::uint64_t hi) {
    std::uint64_t v = 0;
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

const char* usage_text() {
    return "usage: ardessa-sim [--games N] [--seed S] [--threads T] [--json]\n"
           "       ardessa-sim --exact [--json]\n"
           "  --exact      print the exact odds of every spot count: each count of hits with its\n"
           "               chance and pay, the chance of a win, the return to player\n"
           "  --games N    games per spot count, 1 to 10000000000 (default 1000000)\n"
           "  --seed S     seed of the run, 0 to 18446744073709551615 (default 1); the same seed\n"
           "               gives the same report whatever the thread count\n"
           "  --threads T  threads to play on, 1 to 1024 (default: one per core)\n"
           "  --json       print one JSON object instead of the table\n";
}

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    bool given_games = false, given_seed = false, given_threads = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            c.json = true;
            continue;
        }
        if (a == "--exact") {
            c.mode = SimMode::Exact;
            continue;
        }
        if (a == "--help" || a == "-h") {
            c.help = true;
            continue;
        }
        if (a != "--games" && a != "--seed" && a != "--threads") {
            error = "unknown argument: " + a.substr(0, 80);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        std::optional<std::uint64_t> n;
        if (a == "--games") {
            n = whole(v, 1, kMaxGames);
            if (n) c.sim.games = *n;
            given_games = true;
        } else if (a == "--seed") {
            n = whole(v, 0, UINT64_MAX);
            if (n) c.sim.seed = *n;
            given_seed = true;
        } else {
            n = whole(v, 1, 1024);
            if (n) c.sim.threads = static_cast<int>(*n);
            given_threads = true;
        }
        if (!n) {
            error = "bad value for " + a + ": " + v.substr(0, 80);
            return std::nullopt;
        }
    }
    if (c.mode == SimMode::Exact && (given_games || given_seed || given_threads)) {
        error = "--exact plays no games: it takes only --json";
        return std::nullopt;
    }
    return c;
}

}  // namespace ardessa::sim
