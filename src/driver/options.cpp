#include "driver/options.hpp"

#include <charconv>

namespace ardessa {

const char* usage_text() {
    return "usage: ardessa [--headless] [--script FILE] [--seed N] [--data-dir DIR]\n"
           "               [--platform NAME] [--assets DIR] [--history] [--clock T]\n"
           "               [--reduced-motion | --full-motion] [--version] [--help]\n"
           "  --headless       run with no window and no audio device\n"
           "  --script FILE    read driver commands from FILE ('-' for standard input)\n"
           "  --seed N         seed the random generator with N (replayable runs)\n"
           "  --data-dir DIR   keep savedata.ini in DIR instead of the user's data folder\n"
           "  --platform NAME  report NAME as the running platform (android, ios, macos, ...)\n"
           "  --assets DIR     load art, sound and fonts from DIR\n"
           "  --history        print the recorded games as JSON lines (the newest last) and exit\n"
           "  --clock T        stamp recorded games from time T (seconds since 1970) on, by frames\n"
           "  --reduced-motion a win's show keeps its banner and count-up, without coins, beams\n"
           "                   or sparkle; --full-motion brings them back (the window remembers)\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--reduced-motion" || a == "--full-motion") {
            o.reduced_motion = a == "--reduced-motion";
        } else if (a == "--history") {
            o.history = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            if (!(o.script = value())) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!(o.data_dir = value())) return std::nullopt;
        } else if (a == "--platform") {
            if (!(o.platform = value())) return std::nullopt;
        } else if (a == "--assets") {
            if (!(o.assets_dir = value())) return std::nullopt;
        } else if (a == "--clock") {
            auto v = value();
            if (!v) return std::nullopt;
            std::int64_t t = 0;
            auto r = std::from_chars(v->data(), v->data() + v->size(), t);
            if (r.ec != std::errc() || r.ptr != v->data() + v->size() || t < 0) {
                error = "--clock needs a time in seconds since 1970, not " + *v;
                return std::nullopt;
            }
            o.clock = t;
        } else if (a == "--seed") {
            auto v = value();
            if (!v) return std::nullopt;
            std::uint64_t s = 0;
            auto r = std::from_chars(v->data(), v->data() + v->size(), s);
            if (r.ec != std::errc() || r.ptr != v->data() + v->size()) {
                error = "--seed needs a whole number, not " + *v;
                return std::nullopt;
            }
            o.seed = s;
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace ardessa
