#include "battery.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "battery_tally.hpp"
#include "null_distributions.hpp"
#include "platform/json.hpp"
#include "play/chi_square.hpp"
#include "play/exact_odds.hpp"
#include "sim_table.hpp"
#include "simulation.hpp"
#include "work_pool.hpp"

namespace ardessa::sim {
namespace {

// The battery's streams: under the run's key, a family of their own (the
// simulator's use the spot counts 2 to 10 in the same place).
RngSeed battery_stream(std::uint64_t seed, std::uint64_t chunk) { return stream_seed(seed, 1, chunk); }

// Coupon-collector trials a chunk of `games` games completes: fixed before it
// is played (a trial cut off by the chunk's end would favour the short ones),
// and few enough that the chunk's games nearly always suffice; when they do
// not, the chunk's table plays on for them alone.
std::uint64_t coupon_trials(std::uint64_t games) { return games / 32; }

void play_chunk_for_battery(std::uint64_t seed, std::uint64_t chunk, std::uint64_t games, BatterySums& sums,
                            ChunkEnds& ends) {
    SimTable table(kMaxSpots, battery_stream(seed, chunk));
    const GameState& s = table.state();
    // The table's ten numbers by Quick Pick, in order.
    std::array<int, kMaxSpots> marks{};
    for (int k = 1, at = 0; k <= kNumbers && at < kMaxSpots; ++k)
        if (s.n[static_cast<std::size_t>(k)] == Marked) marks[static_cast<std::size_t>(at++)] = k;
    BatteryRecorder recorder(marks, coupon_trials(games), sums, ends);
    const auto draw = [&] {
        table.draw();
        BatteryRecorder::Draw z{};
        for (int i = 0; i < kBalls; ++i) z[static_cast<std::size_t>(i)] = s.z[static_cast<std::size_t>(i + 1)];
        table.settle();
        return z;
    };
    for (std::uint64_t g = 0; g < games; ++g) recorder.add_game(draw());
    recorder.finish();
    while (recorder.needs_more_trials()) recorder.add_trial_draw(draw());
}

TestResult result(std::string name, double statistic, int df, double p) {
    return {std::move(name), statistic, df, p, p >= kBatteryLevel};
}

TestResult fit_result(std::string name, const ChiSquare& c) { return result(std::move(name), c.statistic, c.df, c.p_value); }

std::string spots_name(const char* what, int spots) { return std::string(what) + ", " + std::to_string(spots) + " spots"; }

}  // namespace

std::vector<TestResult> evaluate_battery(const BatterySums& sums, const std::vector<ChunkEnds>& ends) {
    std::vector<TestResult> out;
    const std::uint64_t n = sums.games;
    const double games = static_cast<double>(n);

    // Each place of the draw: uniform over the 80 numbers (the games are
    // independent, so the counts are multinomial: 79 df).
    for (int i = 0; i < kBalls; ++i) {
        const std::vector<double> p(kNumbers, 1.0 / kNumbers);
        out.push_back(fit_result("draw position " + std::to_string(i + 1),
                                 goodness_of_fit(sums.positions[static_cast<std::size_t>(i)], p)));
    }
    out.push_back(fit_result("the 80 numbers over all places", uniformity_of_numbers(sums.numbers, n)));

    // Pairs: what their counts hold beyond the 80 numbers' counts (those
    // explain 79 of their dimensions, and their total is fixed): 3,080 df.
    {
        const double p2 = drawn_together(2);
        std::array<double, kNumbers> row{};
        double squares = 0;
        for (int a = 1; a <= kNumbers; ++a)
            for (int b = a + 1; b <= kNumbers; ++b) {
                const double f = static_cast<double>(sums.pairs[static_cast<std::size_t>(pair_index(a, b))]) - games * p2;
                squares += f * f;
                row[static_cast<std::size_t>(a - 1)] += f;
                row[static_cast<std::size_t>(b - 1)] += f;
            }
        double explained = 0;
        for (double r : row) explained += r * r;
        explained /= kNumbers - 2;
        const int df = kNumbers * (kNumbers - 3) / 2;
        const double stat = games > 0 ? (squares - explained) / (games * pair_interaction_variance()) : 0;
        out.push_back(result("pairs drawn together", stat, df, chi_square_p_value(stat, df)));
    }

    // Serial correlation: for each number, whether it is drawn in one game
    // against the next, over the whole sequence; the sum of the 80 squared
    // standard scores, chi-square with 80 df.
    {
        std::array<double, kNumbers> both{};
        for (std::size_t k = 0; k < both.size(); ++k) both[k] = static_cast<double>(sums.both[k]);
        for (std::size_t c = 0; c + 1 < ends.size(); ++c)
            each_number({ends[c].last.low & ends[c + 1].first.low, ends[c].last.high & ends[c + 1].first.high},
                        [&](int k) { both[static_cast<std::size_t>(k - 1)] += 1; });
        const double p = static_cast<double>(kBalls) / kNumbers, var = p * (1 - p);
        double stat = 0;
        if (n > 1) {
            for (int k = 1; k <= kNumbers; ++k) {
                const double first = ends.front().first.has(k) ? 1 : 0, last = ends.back().last.has(k) ? 1 : 0;
                const double count = static_cast<double>(sums.numbers[static_cast<std::size_t>(k - 1)]);
                const double s = both[static_cast<std::size_t>(k - 1)] - p * (2 * count - first - last) + (games - 1) * p * p;
                const double z = s / (var * std::sqrt(games - 1));
                stat += z * z;
            }
        }
        out.push_back(result("serial correlation, game to game", stat, kNumbers, chi_square_p_value(stat, kNumbers)));
    }

    // Runs of wins and losses of each card (Wald and Wolfowitz, given the
    // counts of each), as the square of the standard score: 1 df.
    for (int c = 0; c < kSpotCards; ++c) {
        double runs = 0, wins = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const WinRuns& r = ends[i].runs[static_cast<std::size_t>(c)];
            runs += static_cast<double>(r.runs);
            wins += static_cast<double>(r.wins);
            if (i > 0 && ends[i - 1].runs[static_cast<std::size_t>(c)].last == r.first) runs -= 1;
        }
        const double losses = games - wins;
        double stat = 0;
        if (wins > 0 && losses > 0 && games > 1) {
            const double expected = 1 + 2 * wins * losses / games;
            const double variance = 2 * wins * losses * (2 * wins * losses - games) / (games * games * (games - 1));
            const double z = (runs - expected) / std::sqrt(variance);
            stat = z * z;
        }
        out.push_back(result(spots_name("runs of wins and losses", c + kMinSpots), stat, 1, chi_square_p_value(stat, 1)));
    }

    // Hits of each card against the exact distribution.
    for (int c = 0; c < kSpotCards; ++c) {
        const int spots = c + kMinSpots;
        std::vector<double> p;
        for (int h = 0; h <= spots; ++h) p.push_back(hit_probability(spots, h));
        out.push_back(fit_result(spots_name("hits", spots),
                                 goodness_of_fit(std::span(sums.hits[static_cast<std::size_t>(c)]).first(p.size()), p)));
    }

    // Gaps between the draws of each number, the chunks joined in order.
    {
        auto gaps = sums.gaps;
        std::array<std::int64_t, kNumbers> since{};
        since.fill(-1);  // games since the number was last seen; -1: not yet
        for (const ChunkEnds& e : ends)
            for (std::size_t k = 0; k < since.size(); ++k) {
                if (e.first_seen[k] >= 0) {
                    if (since[k] >= 0) ++gaps[k][static_cast<std::size_t>(std::min<std::int64_t>(since[k] + e.first_seen[k], kGapCells))];
                    since[k] = static_cast<std::int64_t>(e.games) - 1 - e.last_seen[k];
                } else if (since[k] >= 0) {
                    since[k] += static_cast<std::int64_t>(e.games);
                }
            }
        const std::vector<double> p = gap_probabilities(kGapCells);
        for (int k = 1; k <= kNumbers; ++k)
            out.push_back(fit_result("gaps, number " + std::to_string(k), goodness_of_fit(gaps[static_cast<std::size_t>(k - 1)], p)));
    }

    out.push_back(fit_result("coupon collector: games until all 80 are seen",
                             goodness_of_fit(sums.coupon, coupon_collector_probabilities(kCouponCells - 1))));

    for (int t = 0; t < kTriples; ++t) {
        const std::vector<double> p(6, 1.0 / 6);
        out.push_back(fit_result("order of balls " + std::to_string(3 * t + 1) + " to " + std::to_string(3 * t + 3),
                                 goodness_of_fit(sums.order[static_cast<std::size_t>(t)], p)));
    }

    // The count of passes against the binomial expectation of independent
    // tests at this level: too few is the alarm.
    const int tests = static_cast<int>(out.size());
    const int passes = static_cast<int>(std::count_if(out.begin(), out.end(), [](const TestResult& r) { return r.passed; }));
    out.push_back(result("passes at the 1 % level against the binomial expectation", passes, tests,
                         binomial_lower_tail(passes, tests, 1 - kBatteryLevel)));
    return out;
}

BatteryVerdict battery_verdict(const std::vector<TestResult>& tests) {
    BatteryVerdict v;
    if (tests.empty()) return v;
    v.count_passed = tests.back().passed;
    // Holm's step-down over every test but the count: the k-th smallest p
    // (from 0) is held against the level over the tests not yet rejected, and
    // the first that reaches its bound ends the rejections.
    const std::size_t m = tests.size() - 1;
    std::vector<std::size_t> order(m);
    for (std::size_t i = 0; i < m; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return tests[a].p < tests[b].p; });
    v.floor = m > 0 ? kFamilyLevel / static_cast<double>(m) : 0;
    for (std::size_t k = 0; k < m; ++k) {
        if (!(tests[order[k]].p <= kFamilyLevel / static_cast<double>(m - k))) break;
        v.past.push_back(order[k]);
    }
    v.passed = v.count_passed && v.past.empty();
    return v;
}

BatteryResult run_battery(const BatteryOptions& options) {
    BatteryResult r;
    r.games = options.games;
    r.seed = options.seed;
    const std::uint64_t chunks = chunks_of(options.games);
    std::vector<ChunkEnds> ends(chunks);
    const std::size_t threads = threads_for(options.threads, chunks);
    std::vector<std::unique_ptr<BatterySums>> sums;
    for (std::size_t i = 0; i < threads; ++i) sums.push_back(std::make_unique<BatterySums>());

    // One chunk's sums at a time per thread, added to the thread's own.
    std::vector<std::unique_ptr<BatterySums>> chunk_sums;
    for (std::size_t i = 0; i < threads; ++i) chunk_sums.push_back(std::make_unique<BatterySums>());
    const auto work = [&](std::size_t thread, std::uint64_t c) {
        BatterySums& mine = *chunk_sums[thread];
        mine = {};
        const std::uint64_t games = std::min(kChunkGames, options.games - c * kChunkGames);
        play_chunk_for_battery(options.seed, c, games, mine, ends[c]);
        sums[thread]->add(mine);
    };
    const auto start = std::chrono::steady_clock::now();
    r.threads = share_items(chunks, threads, work);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    judge_battery(r, sums, ends);
    return r;
}

void judge_battery(BatteryResult& r, const std::vector<std::unique_ptr<BatterySums>>& sums,
                   const std::vector<ChunkEnds>& ends) {
    BatterySums total;
    for (const auto& s : sums) total.add(*s);
    r.tests = evaluate_battery(total, ends);
    r.verdict = battery_verdict(r.tests);
}

std::string battery_json(const BatteryResult& result) {
    int passes = 0;
    for (std::size_t i = 0; i + 1 < result.tests.size(); ++i) passes += result.tests[i].passed ? 1 : 0;
    const BatteryVerdict& v = result.verdict;
    std::string out = "{\"passed\":" + json::boolean(v.passed) + ",\"games\":" + std::to_string(result.games);
    out +=
        result.draws.empty() ? ",\"seed\":" + std::to_string(result.seed) : ",\"draws\":" + json::quote(result.draws);
    out += ",\"level\":" + json::number(kBatteryLevel) + ",\"familywise_level\":" + json::number(kFamilyLevel);
    out += ",\"threads\":" + json::number(result.threads) + ",\"seconds\":" + json::number(result.seconds);
    out += ",\"tests\":" + json::number(static_cast<long long>(result.tests.empty() ? 0 : result.tests.size() - 1));
    out += ",\"passes\":" + json::number(passes) + ",\"count_passed\":" + json::boolean(v.count_passed);
    out += ",\"floor\":" + json::number(v.floor) + ",\"past_floor\":[";
    for (std::size_t i = 0; i < v.past.size(); ++i) out += (i ? "," : "") + json::quote(result.tests[v.past[i]].name);
    out += "],\"battery\":[";
    for (std::size_t i = 0; i < result.tests.size(); ++i) {
        const TestResult& t = result.tests[i];
        if (i) out += ',';
        out += "{\"name\":" + json::quote(t.name) + ",\"statistic\":" + json::number(t.statistic) +
               ",\"df\":" + json::number(t.df) + ",\"p\":" + json::number(t.p) +
               ",\"passed\":" + json::boolean(t.passed) + "}";
    }
    return out + "]}\n";
}

std::string battery_text(const BatteryResult& result) {
    char buf[256];
    std::string out = "ardessa-sim battery: " + std::to_string(result.games) + " games";
    out += result.draws.empty() ? ", seed " + std::to_string(result.seed)
                                : " read from " + (result.draws == "-" ? std::string("standard input") : result.draws);
    std::snprintf(buf, sizeof buf, ", %d thread%s, %.2f s; each test at the 1 %% level\n\n", result.threads,
                  result.threads == 1 ? "" : "s", result.seconds);
    out += buf;
    out += "test                                                          statistic      df   p         \n";
    for (const TestResult& t : result.tests) {
        std::snprintf(buf, sizeof buf, "%-58s %12.2f %7d   %.6f  %s\n", t.name.c_str(), t.statistic, t.df, t.p,
                      t.passed ? "pass" : "FAIL");
        out += buf;
    }
    if (result.tests.empty()) return out;

    const BatteryVerdict& v = result.verdict;
    const std::size_t m = result.tests.size() - 1;
    const TestResult& count = result.tests.back();
    std::snprintf(buf, sizeof buf, "\ncount of passes: %d of %zu pass at the 1 %% level, p = %.3g: %s\n",
                  static_cast<int>(count.statistic), m, count.p, v.count_passed ? "as chance allows" : "TOO FEW");
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "family-wise floor: Holm's at %g over the %zu tests (the smallest p against %.3g): ", kFamilyLevel, m,
                  v.floor);
    out += buf;
    if (v.past.empty()) {
        const auto least = std::min_element(result.tests.begin(), result.tests.end() - 1,
                                            [](const TestResult& a, const TestResult& b) { return a.p < b.p; });
        std::snprintf(buf, sizeof buf, "none past it (the smallest, %s, p = %.3g)\n", least->name.c_str(), least->p);
        out += buf;
    } else {
        out += "past it:\n";
        for (const std::size_t i : v.past) {
            std::snprintf(buf, sizeof buf, "    %s, p = %.3g\n", result.tests[i].name.c_str(), result.tests[i].p);
            out += buf;
        }
    }
    out += v.passed ? "verdict: PASSED\n" : "verdict: FAILED\n";
    return out;
}

}  // namespace ardessa::sim
