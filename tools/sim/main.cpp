// ardessa-sim: plays the game's own rules many times over and reports how
// the draw and the paytable behave beside their exact values.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "exact_report.hpp"
#include "sim_options.hpp"
#include "sim_report.hpp"
#include "simulation.hpp"

int main(int argc, char** argv) {
    using namespace ardessa::sim;
    std::string error;
    const auto cl = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "ardessa-sim: %s\n%s", error.c_str(), usage_text());
        return 2;
    }
    if (cl->help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    if (cl->mode == SimMode::Exact) {
        std::fputs((cl->json ? exact_json() : exact_text()).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    try {
        const Report report = make_report(simulate(cl->sim));
        const std::string out = cl->json ? to_json(report) : to_text(report);
        std::fputs(out.c_str(), stdout);
    } catch (const std::exception& e) {  // no memory or no threads for the run
        std::fprintf(stderr, "ardessa-sim: %s\n", e.what());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
