// The kill soak: plays real games with the game binary on one data folder and
// kills it, at random instants and at each step of a save (under strace, at
// the Nth call of each file call a save makes), then checks the folder left
// behind (save_check.hpp) and plays a whole game on it.
//
//   ardessa_soak --game build/ardessa [--kills N] [--sweep none|short|full]
//                [--seed S] [--jobs J] [--work DIR] [--keep]
//
// Exit status 0 when every check passed, 1 when one failed (the seed, the
// run and the folder are printed and kept), 2 for a bad command line.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "reliability/soak_worker.hpp"

namespace ardessa::reliability {
namespace {

int usage(const std::string& why) {
    std::cerr << "ardessa_soak: " << why << "\n"
              << "usage: ardessa_soak --game PATH [--kills N] [--sweep none|short|full] [--seed S] [--jobs J]\n"
              << "                    [--work DIR] [--keep] [--strace PATH]\n";
    return 2;
}

void print_tally(const SoakTally& t, std::chrono::seconds took) {
    std::cout << "kills survived: " << t.kills() << " (" << t.random_kills << " at random instants";
    long long steps = 0;
    for (const auto& [k, v] : t.step_kills) steps += v;
    std::cout << ", " << steps << " at a file call of a save)\n";
    for (const auto& [k, v] : t.step_kills) std::cout << "  killed at " << k << ": " << v << "\n";
    std::cout << "runs that ended before their kill came: " << t.random_ended_first + t.step_runs_past_last << "\n"
              << "whole games played on the folder a kill left: " << t.whole_games << "\n"
              << "runs that ended by themselves, checked exactly: " << t.clean_runs << "\n"
              << "temporary files left by kills: " << t.temps_left << " (each removed by the next start)\n"
              << "kills that left recorded games for the next start to roll the save forward by: "
              << t.rolled_forward << "\n"
              << "kills that left a game cut off mid-draw (recorded as cut off): " << t.cut_off << "\n"
              << "fresh installs: " << t.fresh << ", top-ups seen: " << t.topups_seen << "\n"
              << "runs of four-card keno: " << t.card_runs << "\n"
              << "no torn, mixed or lost save; " << took.count() << " s\n";
}

}  // namespace
}  // namespace ardessa::reliability

int main(int argc, char** argv) {
    using namespace ardessa::reliability;
    SoakOptions o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        if (a == "--keep" || a == "--verbose") {
            (a == "--keep" ? o.keep : o.verbose) = true;
            continue;
        }
        if (!(v = value())) return usage(a + " needs a value");
        char* end = nullptr;
        if (a == "--game")
            o.game = *v;
        else if (a == "--strace")
            o.strace = *v;
        else if (a == "--work")
            o.work = *v;
        else if (a == "--kills")
            o.kills = static_cast<int>(std::strtol(v->c_str(), &end, 10));
        else if (a == "--jobs")
            o.jobs = static_cast<int>(std::strtol(v->c_str(), &end, 10));
        else if (a == "--seed")
            o.seed = std::strtoull(v->c_str(), &end, 10);
        else if (a == "--sweep") {
            if (*v == "none")
                o.sweep = Sweep::None;
            else if (*v == "short")
                o.sweep = Sweep::Short;
            else if (*v == "full")
                o.sweep = Sweep::Full;
            else
                return usage("--sweep is none, short or full");
        } else
            return usage("unknown option " + a);
        if (end && *end) return usage(a + " needs a number");
    }
    if (o.game.empty()) return usage("--game is needed");
    if (o.kills < 0 || o.jobs < 1) return usage("--kills and --jobs must be positive");
    o.game = std::filesystem::absolute(o.game).string();
    const bool own_work = o.work.empty();
    if (own_work) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ardessa-soak-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return usage("cannot make a work folder");
        o.work = tmpl;
    }

    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<SoakWorker>> workers;
    std::vector<std::thread> threads;
    std::vector<char> ok(static_cast<std::size_t>(o.jobs), 0);
    for (int w = 0; w < o.jobs; ++w) workers.push_back(std::make_unique<SoakWorker>(o, w, stop));
    for (int w = 0; w < o.jobs; ++w) {
        const int share = o.kills / o.jobs + (w < o.kills % o.jobs ? 1 : 0);
        threads.emplace_back([&, w, share] { ok[static_cast<std::size_t>(w)] = workers[w]->run(share); });
    }
    for (auto& t : threads) t.join();

    SoakTally total;
    bool all_ok = true;
    for (int w = 0; w < o.jobs; ++w) {
        total.add(workers[static_cast<std::size_t>(w)]->tally());
        if (!ok[static_cast<std::size_t>(w)]) {
            all_ok = false;
            std::cerr << "ardessa_soak: FAILED in " << workers[static_cast<std::size_t>(w)]->failure();
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    if (!all_ok) {
        std::cerr << "ardessa_soak: replay with --seed " << o.seed << " --jobs " << o.jobs
                  << "; work folder kept: " << o.work.string() << "\n";
        return 1;
    }
    print_tally(total, took);
    if (own_work && !o.keep) {
        std::error_code ec;
        std::filesystem::remove_all(o.work, ec);
    }
    return 0;
}
