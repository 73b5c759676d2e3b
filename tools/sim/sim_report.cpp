#include "sim_report.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include "platform/json.hpp"
#include "play/exact_odds.hpp"

namespace ardessa::sim {
namespace {

std::string array_json(const auto& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(values[i])>>)
            out += json::number(static_cast<double>(values[i]));
        else
            out += json::number(static_cast<long long>(values[i]));
    }
    return out + "]";
}

std::string fit_json(const ChiSquare& c) {
    return "{\"chi_square\":" + json::number(c.statistic) + ",\"df\":" + json::number(c.df) +
           ",\"p_value\":" + json::number(c.p_value) + "}";
}

std::string format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

Report make_report(const SimResult& result) {
    Report r;
    r.games = result.games;
    r.seed = result.seed;
    r.threads = result.threads;
    r.seconds = result.seconds;
    r.cards = result.cards;
    // Returns are per card: with several cards on a draw, each game holds that many.
    const double per = std::max(result.cards, 1);
    const double total = static_cast<double>(result.games) * kSpotCounts;
    if (result.seconds > 0) {
        r.games_per_second = total / result.seconds;
        r.games_per_second_per_thread = r.games_per_second / std::max(result.threads, 1);
    }
    for (int k = 0; k < kSpotCounts; ++k) {
        const Tally& t = result.spots[static_cast<std::size_t>(k)];
        SpotReport& s = r.spots[static_cast<std::size_t>(k)];
        s.spots = kMinSpots + k;
        s.games = t.games;
        const double n = static_cast<double>(t.games);
        const double sum = static_cast<double>(t.paid);
        s.rtp = n > 0 ? sum / (n * per) : 0;
        // From the spread of each game's total, whatever ties its cards together.
        if (t.games > 1) {
            const double variance = (static_cast<double>(t.paid_squares) - sum * sum / n) / (n - 1);
            s.standard_error = std::sqrt(std::max(variance, 0.0) / n) / per;
            s.game_return_sd = std::sqrt(std::max(variance, 0.0)) / per;
        }
        s.rtp_exact = exact_rtp(s.spots);
        s.rtp_fraction = exact_return(s.spots);
        s.z = s.standard_error > 0 ? (s.rtp - s.rtp_exact) / s.standard_error : 0;
        s.win_rate = n > 0 ? static_cast<double>(t.wins) / (n * per) : 0;
        s.win_rate_exact = exact_win_probability(s.spots);
        // Cards marked at random afresh for each game, on one random draw, are
        // independent of each other: a game pays nothing when none of them pays.
        s.nothing = n > 0 ? static_cast<double>(t.nothing) / n : 0;
        s.nothing_exact = std::pow(1 - s.win_rate_exact, per);
        s.game_return_sd_exact = exact_payout_sd(s.spots) / std::sqrt(per);

        std::array<double, kMaxSpots + 1> probabilities{};
        for (int h = 0; h <= s.spots; ++h) {
            probabilities[static_cast<std::size_t>(h)] = hit_probability(s.spots, h);
            s.hits_expected[static_cast<std::size_t>(h)] = probabilities[static_cast<std::size_t>(h)] * n * per;
        }
        s.hits = t.hits;
        const auto cells = static_cast<std::size_t>(s.spots + 1);
        s.hits_fit = goodness_of_fit(std::span(t.hits).first(cells), std::span(probabilities).first(cells));
        s.numbers = t.numbers;
        s.numbers_fit = uniformity_of_numbers(t.numbers, t.games);
        s.longest_win_run = t.runs.longest_win;
        s.longest_loss_run = t.runs.longest_loss;
    }
    return r;
}

std::string to_json(const Report& report) {
    std::string out = "{\"games\":" + json::number(static_cast<long long>(report.games));
    out += ",\"seed\":" + std::to_string(report.seed);  // all 64 bits, exactly
    out += ",\"chunk_games\":" + json::number(static_cast<long long>(kChunkGames));
    out += ",\"threads\":" + json::number(report.threads);
    out += ",\"seconds\":" + json::number(report.seconds);
    out += ",\"games_per_second\":" + json::number(report.games_per_second);
    out += ",\"games_per_second_per_thread\":" + json::number(report.games_per_second_per_thread);
    if (report.cards > 0) out += ",\"cards\":" + json::number(report.cards);
    out += ",\"spots\":{";
    for (std::size_t k = 0; k < report.spots.size(); ++k) {
        const SpotReport& s = report.spots[k];
        const auto cells = static_cast<std::size_t>(s.spots + 1);
        if (k) out += ',';
        out += "\"" + std::to_string(s.spots) + "\":{";
        out += "\"games\":" + json::number(static_cast<long long>(s.games));
        out += ",\"rtp\":" + json::number(s.rtp);
        out += ",\"stderr\":" + json::number(s.standard_error);
        out += ",\"rtp_exact\":" + json::number(s.rtp_exact);
        out += ",\"rtp_exact_fraction\":" +
               json::quote(std::to_string(s.rtp_fraction.numerator) + "/" + std::to_string(s.rtp_fraction.denominator));
        out += ",\"z\":" + json::number(s.z);
        out += ",\"win_rate\":" + json::number(s.win_rate);
        out += ",\"win_rate_exact\":" + json::number(s.win_rate_exact);
        out += ",\"hits\":{\"observed\":" + array_json(std::span(s.hits).first(cells));
        out += ",\"expected\":" + array_json(std::span(s.hits_expected).first(cells));
        out += ",\"pooled_cells\":" + array_json(s.hits_fit.cell_starts);
        out += "," + fit_json(s.hits_fit).substr(1);
        out += ",\"numbers\":{\"counts\":" + array_json(s.numbers);
        out += "," + fit_json(s.numbers_fit).substr(1);
        out += ",\"longest_win_run\":" + json::number(static_cast<long long>(s.longest_win_run));
        out += ",\"longest_loss_run\":" + json::number(static_cast<long long>(s.longest_loss_run));
        if (report.cards > 0) {
            out += ",\"game_return_sd\":" + json::number(s.game_return_sd);
            out += ",\"game_return_sd_exact\":" + json::number(s.game_return_sd_exact);
            out += ",\"nothing_paid\":" + json::number(s.nothing);
            out += ",\"nothing_paid_exact\":" + json::number(s.nothing_exact);
        }
        out += "}";
    }
    out += "}}\n";
    return out;
}

std::string to_text(const Report& report) {
    std::string out;
    out += format("ardessa-sim: %llu games per spot count, seed %llu, %d thread%s, %.2f s\n",
                  static_cast<unsigned long long>(report.games), static_cast<unsigned long long>(report.seed),
                  report.threads, report.threads == 1 ? "" : "s", report.seconds);
    out += format("speed: %.2f million games a second, %.2f million per thread\n\n", report.games_per_second / 1e6,
                  report.games_per_second_per_thread / 1e6);
    out += "                 return to player                 hits against exact     numbers uniform     longest run\n";
    out += "spots   rtp        exact      stderr     z        chi2       df  p        chi2     p          win  loss\n";
    for (const SpotReport& s : report.spots) {
        out +=
            format("%5d   %.6f   %.6f   %.6f  %+6.2f   %9.2f  %2d  %.4f   %7.2f  %.4f   %5llu %5llu\n", s.spots, s.rtp,
                   s.rtp_exact, s.standard_error, s.z, s.hits_fit.statistic, s.hits_fit.df, s.hits_fit.p_value,
                   s.numbers_fit.statistic, s.numbers_fit.p_value, static_cast<unsigned long long>(s.longest_win_run),
                   static_cast<unsigned long long>(s.longest_loss_run));
    }
    out +=
        "\nreturns are fractions of the bet; z = (rtp - exact) / stderr; hit cells expecting fewer than 5 games\n"
        "are pooled upwards; the numbers' statistic allows for 20 drawn without replacement (79 df)\n";
    if (report.cards > 0) {
        out += format("\n%d card%s on each draw, each marked at random for every game: the returns and hits above\n"
                      "are per card; a game's total return, as a fraction of its stake:\n\n",
                      report.cards, report.cards == 1 ? "" : "s");
        out += "spots   spread (sd)  exact       pays nothing  exact\n";
        for (const SpotReport& s : report.spots)
            out += format("%5d   %9.4f   %9.4f   %10.6f   %.6f\n", s.spots, s.game_return_sd, s.game_return_sd_exact,
                          s.nothing, s.nothing_exact);
    }
    return out;
}

}  // namespace ardessa::sim
