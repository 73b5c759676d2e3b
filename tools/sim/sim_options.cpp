#include "sim_options.hpp"

#include <charconv>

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

const char* mode_option(SimMode m) {
    switch (m) {
        case SimMode::Exact:
            return "--exact";
        case SimMode::Battery:
            return "--battery";
        case SimMode::DumpRaw:
            return "--dump-raw";
        case SimMode::DumpDraws:
            return "--dump-draws";
        default:
            return "";
    }
}

}  // namespace

const char* usage_text() {
    return "usage: ardessa-sim [--games N] [--seed S] [--threads T] [--cards C] [--json]\n"
           "       ardessa-sim --exact [--json]\n"
           "       ardessa-sim --battery [--games N] [--seed S] [--threads T] [--json]\n"
           "       ardessa-sim --battery --draws FILE [--threads T] [--json]\n"
           "       ardessa-sim --dump-raw N [--seed S]\n"
           "       ardessa-sim --dump-draws N [--seed S]\n"
           "  --exact         print the exact odds of every spot count: each count of hits with its\n"
           "                  chance and pay, the chance of a win, the return to player\n"
           "  --battery       put N games' draws (default 1000000) to the lab's tests, each at the\n"
           "                  1 % level; the verdict passes when the count of passes is what chance\n"
           "                  allows and no test is past the family-wise floor (Holm's at 0.001);\n"
           "                  exits 1 when it fails\n"
           "  --draws FILE    the battery reads its games from FILE (- for standard input) in the\n"
           "                  --dump-draws format instead of playing them\n"
           "  --dump-raw N    write N 64-bit words of the game's generator to standard output\n"
           "  --dump-draws N  write the draws of N games to standard output, 20 bytes a game,\n"
           "                  each the number drawn (1 to 80) in the order drawn\n"
           "  --games N       games per spot count, 1 to 10000000000 (default 1000000)\n"
           "  --seed S        seed of the run, 0 to 18446744073709551615 (default 1); the same seed\n"
           "                  gives the same report whatever the thread count. For the dumps, the\n"
           "                  game's own --seed S; without it they seed from the system's entropy,\n"
           "                  as the game does, and fail where it gives none\n"
           "  --threads T     threads to play on, 1 to 1024 (default: one per core)\n"
           "  --cards C       play C cards (1 to 20) of each spot count on every draw, as multi-card\n"
           "                  keno does, each marked at random for every game; the report adds the\n"
           "                  spread of a game's total return and the chance that a game pays nothing\n"
           "  --json          print one JSON object instead of the table\n";
}

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    bool given_games = false, given_threads = false, given_mode = false, given_cards = false;
    const auto set_mode = [&](SimMode m, const std::string& a) {
        if (given_mode) {
            error = "choose one of --exact, --battery, --dump-raw and --dump-draws, not " + a + " as well";
            return false;
        }
        given_mode = true;
        c.mode = m;
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            c.json = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            c.help = true;
            continue;
        }
        if (a == "--exact" || a == "--battery") {
            if (!set_mode(a == "--exact" ? SimMode::Exact : SimMode::Battery, a)) return std::nullopt;
            continue;
        }
        if (a != "--games" && a != "--seed" && a != "--threads" && a != "--cards" && a != "--dump-raw" &&
            a != "--dump-draws" && a != "--draws") {
            error = "unknown argument: " + a.substr(0, 80);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        std::optional<std::uint64_t> n;
        if (a == "--draws") {
            if (v.empty()) {
                error = "--draws needs a file name (- for standard input)";
                return std::nullopt;
            }
            c.draws = v;
            continue;
        }
        if (a == "--games") {
            n = whole(v, 1, kMaxGames);
            if (n) c.sim.games = *n;
            given_games = true;
        } else if (a == "--seed") {
            n = whole(v, 0, UINT64_MAX);
            if (n) c.sim.seed = *n;
            c.seeded = true;
        } else if (a == "--threads") {
            n = whole(v, 1, 1024);
            if (n) c.sim.threads = static_cast<int>(*n);
            given_threads = true;
        } else if (a == "--cards") {
            n = whole(v, 1, kMaxCards);
            if (n) c.sim.cards = static_cast<int>(*n);
            given_cards = true;
        } else {
            n = whole(v, 1, UINT64_MAX);
            if (n) c.dump_count = *n;
            if (!set_mode(a == "--dump-raw" ? SimMode::DumpRaw : SimMode::DumpDraws, a)) return std::nullopt;
        }
        if (!n) {
            error = "bad value for " + a + ": " + v.substr(0, 80);
            return std::nullopt;
        }
    }
    if (given_cards && c.mode != SimMode::Report) {
        error = std::string("--cards plays the report's games: not with ") + mode_option(c.mode);
        return std::nullopt;
    }
    if (c.mode == SimMode::Exact && (given_games || c.seeded || given_threads)) {
        error = "--exact plays no games: it takes only --json";
        return std::nullopt;
    }
    if ((c.mode == SimMode::DumpRaw || c.mode == SimMode::DumpDraws) && (given_games || given_threads || c.json)) {
        error = std::string(mode_option(c.mode)) + " takes only its count and --seed";
        return std::nullopt;
    }
    if (!c.draws.empty() && c.mode != SimMode::Battery) {
        error = "--draws is read by --battery alone";
        return std::nullopt;
    }
    if (!c.draws.empty() && (given_games || c.seeded)) {
        error = "--battery --draws plays no games: the file holds them (not with --games or --seed)";
        return std::nullopt;
    }
    if (c.mode == SimMode::Battery && !given_games) c.sim.games = kBatteryGames;
    return c;
}

}  // namespace ardessa::sim
