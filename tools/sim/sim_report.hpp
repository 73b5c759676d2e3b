// The simulator's report: for every spot count, the return to player with
// its standard error beside the exact value, the hits against the exact
// distribution, the uniformity of the 80 numbers and the longest runs; as a
// readable table or as one JSON object.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "play/chi_square.hpp"
#include "play/exact_odds.hpp"
#include "simulation.hpp"

namespace ardessa::sim {

struct SpotReport {
    int spots = 0;
    std::uint64_t games = 0;
    double rtp = 0;             // mean payout over the bet
    double standard_error = 0;  // of rtp, from the sample
    double rtp_exact = 0;       // from the hypergeometric distribution
    Fraction rtp_fraction;
    double z = 0;  // (rtp - rtp_exact) / standard_error
    double win_rate = 0, win_rate_exact = 0;
    std::array<std::uint64_t, kMaxSpots + 1> hits{};
    std::array<double, kMaxSpots + 1> hits_expected{};
    ChiSquare hits_fit;
    std::array<std::uint64_t, kNumbers> numbers{};
    ChiSquare numbers_fit;
    std::uint64_t longest_win_run = 0, longest_loss_run = 0;
    // A game's total return, as a fraction of its stake: its standard
    // deviation, and the chance that it is nothing (reported with --cards).
    double game_return_sd = 0, game_return_sd_exact = 0;
    double nothing = 0, nothing_exact = 0;
};

struct Report {
    std::uint64_t games = 0;  // per spot count
    std::uint64_t seed = 0;
    int threads = 0;
    int cards = 0;  // cards on each draw (0: the classic game's one)
    double seconds = 0;
    double games_per_second = 0;
    double games_per_second_per_thread = 0;
    std::array<SpotReport, kSpotCounts> spots{};
};

Report make_report(const SimResult& result);

// One JSON object: the run's figures, and "spots" mapping "2" to "10" to
// each spot count's figures (returns as fractions of the bet).
std::string to_json(const Report& report);
// A table for people.
std::string to_text(const Report& report);

}  // namespace ardessa::sim
