#include "exact_report.hpp"

#include <cstdio>

#include "platform/json.hpp"
#include "play/exact_odds.hpp"
#include "screens/number_text.hpp"

namespace ardessa::sim {
namespace {

std::string fraction_text(const Fraction& f) {
    return std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
}

// Counts of draws run past 2^53, where a JSON reader's double would round
// them: written as whole numbers exactly.
std::string count_json(std::uint64_t n) { return std::to_string(n); }

}  // namespace

std::string exact_json() {
    std::string out = "{\"draws\":" + count_json(all_draws()) + ",\"spots\":{";
    for (int spots = kMinSpots; spots <= kMaxSpots; ++spots) {
        const SpotOdds o = spot_odds(spots);
        if (spots > kMinSpots) out += ',';
        out += "\"" + std::to_string(spots) + "\":{";
        out += "\"rtp_exact\":" + json::number(o.rtp.value());
        out += ",\"rtp_exact_fraction\":" + json::quote(fraction_text(o.rtp));
        out += ",\"win_probability\":" + json::number(o.win.value());
        out += ",\"win_probability_fraction\":" + json::quote(fraction_text(o.win));
        out += ",\"hits\":[";
        for (int h = 0; h < o.lines; ++h) {
            const HitOdds& line = o.by_hits[static_cast<std::size_t>(h)];
            if (h) out += ',';
            out += "{\"hits\":" + json::number(line.hits);
            out += ",\"ways\":" + count_json(line.ways);
            out += ",\"probability\":" + json::number(line.chance.value());
            out += ",\"probability_fraction\":" + json::quote(fraction_text(line.chance));
            out += ",\"one_in\":" +
                   json::number(static_cast<double>(line.chance.denominator) / static_cast<double>(line.chance.numerator));
            out += ",\"multiplier\":" + json::number(line.multiplier) + "}";
        }
        out += "]}";
    }
    return out + "}}\n";
}

std::string exact_text() {
    std::string out = "The exact odds: every one of the " + std::to_string(all_draws()) +
                      " draws of 20 numbers out of 80 is equally likely.\n";
    char buf[160];
    for (int spots = kMinSpots; spots <= kMaxSpots; ++spots) {
        const SpotOdds o = spot_odds(spots);
        std::snprintf(buf, sizeof buf, "\n%d spots: a win %s, return to player %s (%s)\n", spots,
                      chance_text(o.win).c_str(), return_text(o.rtp).c_str(), fraction_text(o.rtp).c_str());
        out += buf;
        out += "  hits   pays     chance               probability\n";
        for (int h = 0; h < o.lines; ++h) {
            const HitOdds& line = o.by_hits[static_cast<std::size_t>(h)];
            const std::string pays = line.multiplier ? std::to_string(line.multiplier) + "x" : "-";
            std::snprintf(buf, sizeof buf, "  %4d   %-7s  %-19s  %.10f\n", h, pays.c_str(),
                          chance_text(line.chance).c_str(), line.chance.value());
            out += buf;
        }
    }
    return out;
}

}  // namespace ardessa::sim
