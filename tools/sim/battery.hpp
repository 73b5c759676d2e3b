// The lab's battery: games played with the game's own rules and generator,
// then the draw put to the tests a gaming lab asks for, each at the 1 %
// level, and the count of passes against what chance allows. The games are
// cut into chunks, each played at its own table on a stream of its own (as
// the simulator's are), and the chunks are joined in order, so the results
// depend on the seed and the count of games, never on the thread count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ardessa::sim {

inline constexpr double kBatteryLevel = 0.01;

struct BatteryOptions {
    std::uint64_t games = 1'000'000;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: one per core
};

struct TestResult {
    std::string name;
    double statistic = 0;
    int df = 0;
    double p = 1;
    bool passed = true;
};

struct BatteryResult {
    std::uint64_t games = 0;
    std::uint64_t seed = 0;
    int threads = 0;
    double seconds = 0;
    std::vector<TestResult> tests;  // the last is the count of passes of the others
};

BatteryResult run_battery(const BatteryOptions& options);

struct BatterySums;
struct ChunkEnds;
// Every test on the sums of all chunks and their ends in order (at least one).
std::vector<TestResult> evaluate_battery(const BatterySums& sums, const std::vector<ChunkEnds>& ends);

// One JSON object: the run's figures and "battery", a list of
// {name, statistic, df, p, passed}.
std::string battery_json(const BatteryResult& result);
// A table for people.
std::string battery_text(const BatteryResult& result);

}  // namespace ardessa::sim
