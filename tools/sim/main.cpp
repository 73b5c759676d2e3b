// ardessa-sim: plays the game's own rules many times over and reports how
// the draw and the paytable behave beside their exact values; prints the
// exact odds; puts the draw to the lab's battery; dumps the generator's
// output and the draws for the standard batteries.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "battery.hpp"
#include "battery_draws.hpp"
#include "dumps.hpp"
#include "exact_report.hpp"
#include "platform/command_line.hpp"
#include "platform/entropy.hpp"
#include "platform/standard_output.hpp"
#include "platform/standard_streams.hpp"
#include "platform/utf8_path.hpp"
#include "sim_options.hpp"
#include "sim_report.hpp"
#include "simulation.hpp"

namespace {
constexpr const char* kProgram = "ardessa-sim";
}

int main(int argc, char** argv) {
    using namespace ardessa::sim;
    ardessa::use_standard_streams();
    std::string error;
    const auto cl = parse_command_line(ardessa::command_line_arguments(argc, argv), error);
    if (!cl) {
        std::fprintf(stderr, "ardessa-sim: %s\n%s", error.c_str(), usage_text());
        return 2;
    }
    // Every result goes to standard output, and is one only once it is written there.
    const auto written = [](const char* what) { return ardessa::finish_standard_output(kProgram, what) ? 0 : 1; };
    if (cl->help) {
        std::fputs(usage_text(), stdout);
        return written("the usage");
    }
    if (cl->mode == SimMode::Exact) {
        std::fputs((cl->json ? exact_json() : exact_text()).c_str(), stdout);
        return written("the exact odds");
    }
    if (cl->mode == SimMode::DumpRaw || cl->mode == SimMode::DumpDraws) {
        if (isatty(STDOUT_FILENO)) {
            std::fputs("ardessa-sim: the dump is binary: send standard output to a file or a pipe\n", stderr);
            return 2;
        }
        // As the game seeds: the number given, or the system's random source.
        ardessa::RngSeed seed = ardessa::RngSeed::of_number(cl->sim.seed);
        if (!cl->seeded) {
            std::array<std::uint8_t, ardessa::RngSeed::kBytes> bytes{};
            std::string why;
            if (!ardessa::read_seed_bytes(bytes, &why)) {
                std::fprintf(stderr,
                             "ardessa-sim: the system gives no random source to seed the dump from (%s); "
                             "--seed S gives a dump that replays\n",
                             why.c_str());
                return 1;
            }
            seed = ardessa::RngSeed::of_bytes(bytes);
        }
        const DumpEnd end = cl->mode == SimMode::DumpRaw ? dump_raw(cl->dump_count, seed, stdout)
                                                         : dump_draws(cl->dump_count, seed, stdout);
        if (end == DumpEnd::Failed) return 1;
        if (end == DumpEnd::ReaderStopped) return 0;
        return ardessa::finish_standard_output(kProgram, "the dump", ardessa::ClosedReader::Ends) ? 0 : 1;
    }
    // A battery whose verdict fails exits 1 once its report is out.
    int verdict = 0;
    try {
        std::string out;
        if (cl->mode == SimMode::Battery && !cl->draws.empty()) {
            const bool piped = cl->draws == "-";
            if (piped && isatty(STDIN_FILENO)) {
                std::fputs("ardessa-sim: the draws are binary: send them to standard input from a file or a pipe\n",
                           stderr);
                return 2;
            }
            std::FILE* in = piped ? stdin : ardessa::open_c_file(cl->draws, "rb");
            if (!in) {
                std::fprintf(stderr, "ardessa-sim: cannot open %s: %s\n", cl->draws.c_str(), std::strerror(errno));
                return 2;
            }
            std::string error;
            const auto r = run_battery_on_draws(in, cl->draws, cl->sim.threads, error);
            if (!piped) std::fclose(in);
            if (!r) {
                std::fprintf(stderr, "ardessa-sim: %s\n", error.c_str());
                return 2;
            }
            out = cl->json ? battery_json(*r) : battery_text(*r);
            verdict = r->verdict.passed ? 0 : 1;
        } else if (cl->mode == SimMode::Battery) {
            const BatteryResult r = run_battery({cl->sim.games, cl->sim.seed, cl->sim.threads});
            out = cl->json ? battery_json(r) : battery_text(r);
            verdict = r.verdict.passed ? 0 : 1;
        } else {
            const Report report = make_report(simulate(cl->sim));
            out = cl->json ? to_json(report) : to_text(report);
        }
        std::fputs(out.c_str(), stdout);
    } catch (const std::exception& e) {  // no memory or no threads for the run
        std::fprintf(stderr, "ardessa-sim: %s\n", e.what());
        return 1;
    }
    const int status = written(cl->mode == SimMode::Battery ? "the battery" : "the report");
    return status != 0 ? status : verdict;
}
