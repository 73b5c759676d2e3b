#include "reliability/soak_worker.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "reliability/game_process.hpp"

namespace ardessa::reliability {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

// The file calls of one save, in their order: the temporary file's open
// (mkostemp), its mode, its text, its flush, its close, the rename over the
// save, and the folder's open, flush and close.
const char* const kSaveCalls[] = {"openat", "fchmod", "write", "fsync", "close", "rename"};

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    SoakRng r(a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL));
    return r.next();
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string tail(const std::string& s, std::size_t n = 600) {
    return s.size() <= n ? s : "..." + s.substr(s.size() - n);
}

// A variable of the dump's state record.
std::optional<double> dumped(const std::string& dump, const std::string& name) {
    const auto state = dump.find("\"state\":{");
    if (state == std::string::npos) return std::nullopt;
    const auto at = dump.find("\"" + name + "\":", state);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(dump.c_str() + at + name.size() + 3, nullptr);
}

// Where strace's kill landed: the call, and what it was made on.
std::string kill_site(const fs::path& trace, const fs::path& data) {
    const std::string text = slurp(trace);
    // The process's first thread is reported last as it dies.
    std::string main_tid;
    {
        const auto at = text.rfind("+++ killed by");
        if (at != std::string::npos) {
            const auto bol = text.rfind('\n', at);
            const std::size_t from = bol == std::string::npos ? 0 : bol + 1;
            main_tid = text.substr(from, text.find(' ', from) - from);
        }
    }
    std::istringstream in(text);
    std::string line, site = "unknown";
    std::map<std::string, std::string> unfinished;  // a call whose line another thread's cut in two
    while (std::getline(in, line)) {
        const auto sp = line.find(' ');
        if (sp == std::string::npos) continue;
        const std::string tid = line.substr(0, sp);
        if (line.ends_with("<unfinished ...>")) {
            unfinished[tid] = line;
            continue;
        }
        // The first call cut short is the one strace killed.
        if (!line.ends_with("= ?") || line.find("+++") != std::string::npos) continue;
        if (line.find("resumed>") != std::string::npos) {
            if (!unfinished.count(tid)) continue;
            line = unfinished[tid];
        }
        const auto name_at = line.find_first_not_of(' ', sp);
        const std::string call = line.substr(name_at, line.find('(', name_at) - name_at);
        const std::string d = data.string();
        std::string on = "start-up";
        if (line.find(".tmp-") != std::string::npos)
            on = "temporary file";
        else if (line.find("savedata.ini") != std::string::npos)
            on = "save file";
        else if (line.find("\"" + d + "\"") != std::string::npos || line.find("<" + d + ">") != std::string::npos)
            on = "folder";
        else if (line.find("ardessa.lock") != std::string::npos)
            on = "lock file";
        else if (tid != main_tid)
            on = "other";
        return call + " " + on + (tid == main_tid ? "" : " (writer thread)");
    }
    return site;
}

}  // namespace

SoakWorker::SoakWorker(const SoakOptions& o, int index, std::atomic<bool>& stop)
    : o_(o),
      index_(index),
      stop_(stop),
      base_(o.work / ("worker" + std::to_string(index))),
      rng_(mix(o.seed, static_cast<std::uint64_t>(index))) {
    fs::create_directories(data());
    fs::create_directories(scratch());
}

bool SoakWorker::run(int kills) {
    wipe();
    if (!calibrate()) return false;
    // Until that many runs were really killed (some end before their instant).
    for (long long tries = 0; tally_.random_kills < kills && !stop_; ++tries) {
        if (tries > 20LL * kills + 100) return fail("the runs keep ending before their kill", 0, {});
        if (rng_.chance(0.02)) wipe();
        if (!iteration(Kill::Random, "", 0)) return false;
    }
    if (o_.sweep != Sweep::None && !sweep()) return false;
    return true;
}

void SoakWorker::wipe() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data(), ec)) fs::remove_all(e.path(), ec);
    facts_ = SaveFacts{};
    ++tally_.fresh;
}

std::vector<std::string> SoakWorker::game_args(std::uint64_t seed) const {
    return {o_.game,      "--headless",    "--script", script_path().string(),
            "--data-dir", data().string(), "--seed",   std::to_string(seed)};
}

bool SoakWorker::fail(const std::string& what, std::uint64_t run_seed, const std::vector<std::string>& problems) {
    std::ostringstream s;
    s << "worker " << index_ << ", run " << runs_ << " (soak seed " << o_.seed << ", game seed " << run_seed
      << "): " << what << "\n";
    for (const auto& p : problems) s << "  - " << p << "\n";
    s << "  before: " << describe(before_) << "\n  after:  " << describe(facts_) << "\n";
    s << "  the folder: " << data().string() << "\n  the script: " << script_path().string() << "\n";
    s << "  the game's messages: " << tail(slurp(base_ / "err.txt")) << "\n";
    failure_ = s.str();
    stop_ = true;
    return false;
}

bool SoakWorker::iteration(Kill kill, const std::string& call, int nth, ScriptKind kind, bool folder_only) {
    ++runs_;
    const std::uint64_t run_seed = mix(o_.seed, static_cast<std::uint64_t>(index_) << 32 | runs_);
    SoakRng rng(run_seed);
    const SoakScript script = make_script(facts_, kind, rng);
    std::ofstream(script_path(), std::ios::binary) << script.text;
    tally_.card_runs += script.cards ? 1 : 0;

    std::vector<std::string> argv;
    std::optional<microseconds> after;
    if (kill == Kill::Step) {
        argv = {o_.strace, "-f",
                "-q",      "-y",
                "-o",      (base_ / "trace.txt").string(),
                "-e",      "trace=" + call,
                "-e",      "inject=" + call + ":signal=KILL:when=" + std::to_string(nth),
                "--"};
        if (folder_only) argv.insert(argv.end() - 1, {"-P", data().string()});
    }
    for (auto& a : game_args(run_seed)) argv.push_back(std::move(a));
    if (kill == Kill::Random)
        after = microseconds(static_cast<long long>(rng.next() % static_cast<std::uint64_t>(span_.count() + 1)));
    const ProcessEnd end = run_process(argv, base_ / "out.txt", base_ / "err.txt", after);
    if (!end.started) return fail("cannot start " + argv[0], run_seed, {});
    if (end.timed_out)
        return fail("the game did not end within " + std::to_string(kProcessLimit.count()) + " s", run_seed, {});
    if (!end.killed && end.status != 0)
        return fail("the game ended with status " + std::to_string(end.status) +
                        (end.signal ? " (signal " + std::to_string(end.signal) + ")" : ""),
                    run_seed, {});

    if (o_.verbose)
        std::fprintf(
            stderr, "worker %d run %llu: %s%s%s -> %s after %lld us\n", index_, static_cast<unsigned long long>(runs_),
            kill == Kill::Random ? "random kill"
            : kill == Kill::Step ? "kill at "
                                 : "no kill",
            call.c_str(), kill == Kill::Step ? (" #" + std::to_string(nth)).c_str() : "",
            end.killed ? (kill == Kill::Step ? kill_site(base_ / "trace.txt", data()).c_str() : "killed") : "ended",
            static_cast<long long>(end.took.count()));
    if (!check(script.bounds, !end.killed, run_seed)) return false;
    if (!end.killed) {
        ++tally_.clean_runs;
        if (kill == Kill::Random) ++tally_.random_ended_first;
        if (kill == Kill::Step) ++tally_.step_runs_past_last;
        if (kill == Kill::None && kind == ScriptKind::Player) calibration_.push_back(end.took);
        return true;
    }
    if (kill == Kill::Random) ++tally_.random_kills;
    if (kill == Kill::Step) ++tally_.step_kills[kill_site(base_ / "trace.txt", data())];
    tally_.temps_left += static_cast<long long>(facts_.temps.size());
    if (facts_.rolled_forward > 0) ++tally_.rolled_forward;
    if (facts_.last_game && facts_.last_game->interrupted) ++tally_.cut_off;
    return whole_game();
}

bool SoakWorker::check(RunBounds bounds, bool finished, std::uint64_t run_seed) {
    bounds.finished = finished;
    before_ = facts_;
    facts_ = check_save_folder(data(), scratch());
    std::vector<std::string> problems = facts_.problems;
    for (auto& p : compare_saves(before_, facts_, bounds)) problems.push_back(std::move(p));
    if (!problems.empty())
        return fail(finished ? "a run that ended by itself" : "the folder a kill left", run_seed, problems);
    // Money that came from neither a game nor the grant: top-ups (less
    // a stake a kill left unsettled, far below $250).
    if (before_.get("firstlaunch") >= 1) {
        const double extra =
            (facts_.get("credit") - before_.get("credit")) - (facts_.get("overall") - before_.get("overall"));
        tally_.topups_seen += std::max(0LL, std::llround(extra / 500.0));
    }
    return true;
}

bool SoakWorker::whole_game() {
    ++runs_;
    const std::uint64_t run_seed = mix(o_.seed, static_cast<std::uint64_t>(index_) << 32 | runs_);
    SoakRng rng(run_seed);
    const SoakScript script = make_script(facts_, ScriptKind::Whole, rng);
    std::ofstream(script_path(), std::ios::binary) << script.text;
    tally_.card_runs += script.cards ? 1 : 0;
    const ProcessEnd end = run_process(game_args(run_seed), base_ / "out.txt", base_ / "err.txt");
    if (end.timed_out)
        return fail(
            "a whole game on the folder a kill left did not end within " + std::to_string(kProcessLimit.count()) + " s",
            run_seed, {});
    if (end.status != 0)
        return fail("a whole game on the folder a kill left ended with status " + std::to_string(end.status), run_seed,
                    {});
    if (!check(script.bounds, true, run_seed)) return false;
    // What the game showed at the end is what it saved.
    const std::string out = slurp(base_ / "out.txt");
    for (const char* key : {"credit", "wins", "losses", "overall", "firstlaunch"}) {
        const auto shown = dumped(out, key);
        if (!shown || *shown != facts_.get(key))
            return fail("the game ended with another " + std::string(key) + " than it saved", run_seed,
                        {"shown " + (shown ? std::to_string(*shown) : "nothing") + ", saved " +
                         std::to_string(facts_.get(key))});
    }
    ++tally_.whole_games;
    ++tally_.clean_runs;
    return true;
}

bool SoakWorker::calibrate() {
    for (int i = 0; i < 5; ++i)
        if (!iteration(Kill::None, "", 0)) return false;
    std::sort(calibration_.begin(), calibration_.end());
    span_ = microseconds(calibration_[calibration_.size() / 2].count() * 6 / 5);
    return true;
}

std::vector<const char*> SoakWorker::my_calls() const {
    std::vector<const char*> out;
    for (std::size_t i = 0; i < std::size(kSaveCalls); ++i)
        if (static_cast<int>(i % static_cast<std::size_t>(o_.jobs)) == index_) out.push_back(kSaveCalls[i]);
    return out;
}

bool SoakWorker::sweep() {
    if (my_calls().empty()) return true;
    if (o_.sweep == Sweep::Short) {
        // The first two of the writer's own kinds of call (its temporary
        // file's and the folder's fsync); the second open and close of the
        // folder (the main thread makes the first, clearing leftovers).
        // The temporary file's open and close come only after the main
        // thread's many (loading the program): the full sweep reaches them.
        for (const char* call : my_calls()) {
            const bool on_folder = std::string(call) == "openat" || std::string(call) == "close";
            for (int n = on_folder ? 2 : 1; n <= 2; ++n)
                if (!iteration(Kill::Step, call, n, ScriptKind::Player, on_folder)) return false;
        }
        return true;
    }
    // How many calls a run makes varies (the writer merges what waits), so
    // the sweep ends after a few runs in a row that outlived their N.
    for (const char* call : my_calls()) {
        for (int n = 1, past = 0; n < 2000 && past < 3 && !stop_; ++n) {
            const long long before = tally_.step_runs_past_last;
            if (!iteration(Kill::Step, call, n, ScriptKind::Storm)) return false;
            past = tally_.step_runs_past_last > before ? past + 1 : 0;
        }
    }
    return true;
}

}  // namespace ardessa::reliability
