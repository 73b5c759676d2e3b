// One worker of the kill soak: a data folder of its own, played on and
// killed run after run (kill_soak.cpp runs several at once).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reliability/save_check.hpp"
#include "reliability/soak_script.hpp"

namespace ardessa::reliability {

enum class Sweep { None, Short, Full };

// The command line of the soak.
struct SoakOptions {
    std::string game;
    std::string strace = "strace";
    int kills = 100;
    Sweep sweep = Sweep::None;
    std::uint64_t seed = 1;
    int jobs = 1;
    std::filesystem::path work;
    bool keep = false;
    bool verbose = false;
};

// What the runs did, for the report.
struct SoakTally {
    long long random_kills = 0;
    long long random_ended_first = 0;             // the run ended before its instant came
    std::map<std::string, long long> step_kills;  // by call and what it was made on
    long long step_runs_past_last = 0;
    long long whole_games = 0;  // played to the end on the folder a kill left
    long long clean_runs = 0;   // runs that ended by themselves, checked exactly
    long long fresh = 0;        // times the folder started empty
    long long temps_left = 0;   // temporary files a kill left (each removed by the next start)
    long long topups_seen = 0;
    long long rolled_forward = 0;  // kills that left recorded games the save did not count yet
    long long card_runs = 0;       // runs that played four-card keno
    long long cut_off = 0;         // kills that left a game cut off mid-draw, recorded as such

    void add(const SoakTally& o) {
        random_kills += o.random_kills;
        random_ended_first += o.random_ended_first;
        for (const auto& [k, v] : o.step_kills) step_kills[k] += v;
        step_runs_past_last += o.step_runs_past_last;
        whole_games += o.whole_games;
        clean_runs += o.clean_runs;
        fresh += o.fresh;
        temps_left += o.temps_left;
        topups_seen += o.topups_seen;
        rolled_forward += o.rolled_forward;
        card_runs += o.card_runs;
        cut_off += o.cut_off;
    }
    long long kills() const {
        long long n = random_kills;
        for (const auto& [k, v] : step_kills) n += v;
        return n;
    }
};

class SoakWorker {
public:
    SoakWorker(const SoakOptions& o, int index, std::atomic<bool>& stop);

    // Random kills until `kills` runs were really killed, then this worker's
    // share of the sweep; false at the first check that fails.
    bool run(int kills);
    const SoakTally& tally() const { return tally_; }
    // What failed, with the seeds and the folder, for the report.
    const std::string& failure() const { return failure_; }

private:
    enum class Kill { None, Random, Step };

    std::filesystem::path data() const { return base_ / "data"; }
    std::filesystem::path scratch() const { return base_ / "scratch"; }
    std::filesystem::path script_path() const { return base_ / "script.txt"; }

    void wipe();
    std::vector<std::string> game_args(std::uint64_t seed) const;
    bool fail(const std::string& what, std::uint64_t run_seed, const std::vector<std::string>& problems);
    // One launch: a script, the run (killed or not), the checks. With
    // `folder_only`, strace counts only the calls made on the data folder
    // itself (its open and close when a save flushes it).
    bool iteration(Kill kill, const std::string& call, int nth, ScriptKind kind = ScriptKind::Player,
                   bool folder_only = false);
    // Checks the folder against the last state and the run's bounds.
    bool check(RunBounds bounds, bool finished, std::uint64_t run_seed);
    // A whole game on what the kill left, which must also end every leftover.
    bool whole_game();
    // Runs that end by themselves set how long a random kill may wait.
    bool calibrate();
    // The kinds of call this worker sweeps: the workers share them out.
    std::vector<const char*> my_calls() const;
    // Kills at the Nth call of each kind of save call, for every N (full), or
    // at a few of the writer's own calls (short).
    bool sweep();

    const SoakOptions& o_;
    int index_;
    std::atomic<bool>& stop_;
    std::filesystem::path base_;
    SoakRng rng_;
    SaveFacts facts_, before_;
    SoakTally tally_;
    std::string failure_;
    std::uint64_t runs_ = 0;
    std::vector<std::chrono::microseconds> calibration_;
    std::chrono::microseconds span_{1000};  // random kills come within this of the start
};

}  // namespace ardessa::reliability
