// The lab's battery: games played with the game's own rules and generator
// (or a stream of draws read from a file), then the draw put to the tests a
// gaming lab asks for, each at the 1 % level. The verdict passes when the
// count of passes is what chance allows and no single test is past the
// family-wise floor (Holm's, over all the tests). The games are
// cut into chunks, each played at its own table on a stream of its own (as
// the simulator's are), and the chunks are joined in order, so the results
// depend on the seed and the count of games, never on the thread count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ardessa::sim {

inline constexpr double kBatteryLevel = 0.01;
// The chance that a fair draw puts any test past the floor, whatever the
// tests' dependence: Holm's procedure at this family-wise level. Its first
// step, the smallest p against the level over the count of tests, decides
// the verdict (7.8e-6 for 128 tests).
inline constexpr double kFamilyLevel = 0.001;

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

// What the tests say together.
struct BatteryVerdict {
    bool count_passed = true;       // the count of passes is what chance allows
    double floor = 0;               // the family-wise level over the count of tests
    std::vector<std::size_t> past;  // the tests Holm's procedure rejects, smallest p first
    bool passed = true;             // the count passed and no test is past the floor
};

// The verdict of the tests as evaluate_battery gives them (the last is the
// count of passes of the others).
BatteryVerdict battery_verdict(const std::vector<TestResult>& tests);

struct BatteryResult {
    std::uint64_t games = 0;
    std::uint64_t seed = 0;
    std::string draws;  // the file the draws were read from ("-": standard input); empty: games played
    int threads = 0;
    double seconds = 0;
    std::vector<TestResult> tests;  // the last is the count of passes of the others
    BatteryVerdict verdict;
};

BatteryResult run_battery(const BatteryOptions& options);

struct BatterySums;
struct ChunkEnds;
// Every test on the sums of all chunks and their ends in order (at least one).
std::vector<TestResult> evaluate_battery(const BatterySums& sums, const std::vector<ChunkEnds>& ends);
// The tests and the verdict of `r` from the threads' sums and the chunks' ends,
// however the games came (played or read).
void judge_battery(BatteryResult& r, const std::vector<std::unique_ptr<BatterySums>>& sums,
                   const std::vector<ChunkEnds>& ends);

// One JSON object: the run's figures, the verdict ("passed", and the tests
// past the floor by name) and "battery", a list of {name, statistic, df, p,
// passed}.
std::string battery_json(const BatteryResult& result);
// A table for people.
std::string battery_text(const BatteryResult& result);

}  // namespace ardessa::sim
