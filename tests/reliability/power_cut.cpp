// The power-cut model of the reliability suite: plays real games in this
// process with every file call recorded, then builds each state of the data
// folder a power cut after each call can leave (crash_states.hpp), launches
// the game binary on every distinct one and checks what it makes of it: the
// save and its record agree once the start has rolled the save forward,
// neither is torn, no money appears that the game never had, and no game
// recorded is lost or changed.
//
//   ardessa_power_cut --game build/ardessa [--launches N] [--seed S] [--four-cards] [--work DIR] [--keep]
//
// Exit status 0 when every state passed, 1 when one failed (it is kept and
// printed), 2 for a bad command line.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/save_setup.hpp"
#include "driver/script_driver.hpp"
#include "platform/headless/headless.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "reliability/crash_states.hpp"
#include "reliability/game_process.hpp"
#include "reliability/recording_file_system.hpp"
#include "reliability/save_check.hpp"
#include "reliability/soak_script.hpp"
#include "state/money.hpp"

namespace ardessa::reliability {
namespace {

namespace fs = std::filesystem;

struct CutOptions {
    std::string game;
    int launches = 8;
    bool four_cards = false;  // every launch that plays, four cards on the four-card screen
    std::uint64_t seed = 1;
    fs::path work;
    bool keep = false;
};

int usage(const std::string& why) {
    std::cerr
        << "ardessa_power_cut: " << why << "\n"
        << "usage: ardessa_power_cut --game PATH [--launches N] [--seed S] [--four-cards] [--work DIR] [--keep]\n";
    return 2;
}

void write_text(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

void clear(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// One launch of the game in this process on `data`, its file calls through
// `files`; what went wrong with its script, if anything.
std::string play_launch(const fs::path& data, FileSystem& files, const std::string& script, std::uint64_t seed) {
    SaveSetup save(data.string(), SaveWriter::Mode::Background, files);
    HeadlessAudio audio;
    HeadlessLinks links;
    HeadlessApp app;
    std::int64_t now = 1798070000;
    Services services{audio, save.storage(), links, app, "linux", &save.history(), [&now] { return now++; }};
    GameSetup setup;
    setup.seed = seed;
    const auto game = make_game(services, setup);
    ScriptContext ctx{*game, audio, links, app, [](const DrawList&, const std::string&) { return true; }};
    // A player's frames are a sixtieth of a second apart, far longer than a
    // save takes: what a frame hands the writer is on disk before the next
    // one runs (still through the writer's thread, in its order).
    ctx.stop_requested = [&save] {
        save.writer().flush();
        return false;
    };
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = run_script(in, ctx, out, err);
    save.finish();
    return status == 0 ? std::string() : "status " + std::to_string(status) + ": " + err.str();
}

// Every sum of money the game held: the credit of every save text it
// wrote, and the money before and after every game it recorded.
std::set<long long> money_held(const std::map<std::string, RecordingFileSystem::StartFile>& start,
                               const std::vector<FileOp>& ops, std::vector<GameRecord>& cut_off) {
    std::set<long long> out{0};
    std::map<int, std::string> files;
    for (const auto& [name, f] : start) files[f.file] = f.text;
    for (const FileOp& op : ops) {
        if (op.kind != FileOp::Kind::Write) continue;
        std::string& text = files[op.file];
        if (text.size() < op.offset + op.data.size()) text.resize(op.offset + op.data.size());
        text.replace(op.offset, op.data.size(), op.data);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("credit=")) {
                if (const auto v = parse_real(line.substr(7))) out.insert(to_cents(*v));
            } else if (const auto r = parse_record(line)) {
                out.insert(to_cents(r->money_before));
                out.insert(to_cents(r->money_after));
                // A game under way as the record held it at some instant.
                if (r->interrupted && std::find(cut_off.begin(), cut_off.end(), *r) == cut_off.end())
                    cut_off.push_back(*r);
            }
        }
    }
    return out;
}

// Every game the run recorded, by its number.
std::map<std::int64_t, GameRecord> games_recorded(const fs::path& data) {
    std::map<std::int64_t, GameRecord> out;
    std::ifstream in(data / "history.jsonl");
    for (std::string line; std::getline(in, line);)
        if (const auto r = parse_record(line); r && !r->interrupted) out[r->seq] = *r;
    return out;
}

// The cuts that fall within the writes of a draw's second to nineteenth
// ball (the record's game under way, one ball more each time): the same case
// for the check as the first ball's, so only that one's are started on,
// which keeps the model's time near what it was before the record followed
// every ball.
std::vector<bool> within_later_balls(const std::vector<FileOp>& ops) {
    std::vector<bool> out(ops.size() + 1, false);
    std::map<int, std::string> names;
    bool later_ball = false;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const FileOp& op = ops[i];
        if (op.kind == FileOp::Kind::Create) names[op.file] = op.name;
        if (op.kind == FileOp::Kind::Write) {
            later_ball = false;
            const std::string& text = op.data;
            if (names[op.file].starts_with("history.jsonl") && op.offset == 0 && !text.empty() && text.back() == '\n') {
                const auto start = text.rfind('\n', text.size() - 2);
                const std::size_t from = start == std::string::npos ? 0 : start + 1;
                const auto r = parse_record(std::string_view(text).substr(from, text.size() - 1 - from));
                later_ball = r && r->interrupted && r->balls > 1 && r->balls < kBalls;
            }
        }
        out[i + 1] = later_ball;
    }
    return out;
}

struct Tally {
    std::size_t calls = 0, cuts = 0, states = 0, rolled_forward = 0, temps = 0;
};

}  // namespace
}  // namespace ardessa::reliability

int main(int argc, char** argv) {
    using namespace ardessa;
    using namespace ardessa::reliability;
    CutOptions o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--keep") {
            o.keep = true;
        } else if (a == "--four-cards") {
            o.four_cards = true;
        } else if (!has_value) {
            return usage("unknown or incomplete option " + a);
        } else if (a == "--game") {
            o.game = args[++i];
        } else if (a == "--launches") {
            o.launches = std::atoi(args[++i].c_str());
        } else if (a == "--seed") {
            o.seed = std::strtoull(args[++i].c_str(), nullptr, 10);
        } else if (a == "--work") {
            o.work = args[++i];
        } else {
            return usage("unknown option " + a);
        }
    }
    if (o.game.empty()) return usage("--game is needed");
    if (o.launches < 1) return usage("--launches needs at least 1");
    const auto t0 = std::chrono::steady_clock::now();
    if (o.work.empty()) {
        char tmpl[] = "/tmp/ardessa-power-cut-XXXXXX";
        if (!::mkdtemp(tmpl)) return usage("no work folder");
        o.work = tmpl;
    }
    const fs::path data = o.work / "data", scratch = o.work / "scratch", state = o.work / "state";
    clear(data);
    clear(scratch);

    // The real games, recorded.
    RecordingFileSystem files(data);
    files.snapshot();
    SoakRng rng(o.seed);
    int card_launches = 0;
    for (int launch = 0; launch < o.launches; ++launch) {
        const SaveFacts facts = check_save_folder(data, scratch);
        const ScriptKind kind = launch % 3 == 2 ? ScriptKind::Storm : ScriptKind::Player;
        const SoakScript played =
            make_script(facts, kind, rng, o.four_cards ? std::optional<bool>(true) : std::nullopt);
        card_launches += played.cards ? 1 : 0;
        const std::string trouble = play_launch(data, files, played.text, rng.next());
        if (!trouble.empty()) {
            std::cout << "ardessa_power_cut: launch " << launch + 1 << " did not play as scripted (" << trouble
                      << ")\n";
            return 1;
        }
    }
    const std::vector<FileOp> ops = files.ops();
    std::vector<GameRecord> under_way;  // every game under way the record held
    const std::set<long long> money = money_held(files.start(), ops, under_way);
    const auto recorded = games_recorded(data);
    const std::vector<bool> later_balls = within_later_balls(ops);
    const fs::path script = o.work / "start.txt";
    write_text(script, "frames 2\nquit\n");

    int failures = 0;
    for (const CrashModel model : {CrashModel::Posix, CrashModel::Ext4Ordered}) {
        Tally t;
        t.calls = ops.size();
        std::set<FolderState> seen;
        for (std::size_t cut = 0; cut <= ops.size() && failures == 0; ++cut) {
            if (later_balls[cut]) continue;
            ++t.cuts;
            for (const FolderState& folder : crash_states(files.start(), ops, cut, model)) {
                if (!seen.insert(folder).second) continue;
                ++t.states;
                clear(state);
                for (const auto& [name, text] : folder) write_text(state / name, text);
                const SaveFacts found = check_save_folder(state, scratch);
                const ProcessEnd end = run_process(
                    {o.game, "--headless", "--script", script.string(), "--data-dir", state.string(), "--seed", "1"},
                    o.work / "out.txt", o.work / "err.txt");
                const SaveFacts after = check_save_folder(state, scratch);
                std::vector<std::string> problems = found.problems;
                for (const auto& p : after.problems) problems.push_back("after the start: " + p);
                if (end.timed_out)
                    problems.push_back("the start did not end within " + std::to_string(kProcessLimit.count()) + " s");
                else if (end.status != 0)
                    problems.push_back("the start ended with status " + std::to_string(end.status));
                if (after.rolled_forward > 0) problems.push_back("the start left games to roll forward");
                if (!after.temps.empty()) problems.push_back("the start left a temporary file");
                if (after.games() < found.games()) problems.push_back("the start lost games");
                if (!money.count(to_cents(after.get("credit"))))
                    problems.push_back("money the game never had: " + format_real(after.get("credit")));
                for (const GameRecord& r : after.records) {
                    if (r.interrupted) {
                        if (std::find(under_way.begin(), under_way.end(), r) == under_way.end())
                            problems.push_back("a game cut off after game " + std::to_string(r.seq) +
                                               " is not as it was under way");
                        continue;
                    }
                    const auto it = recorded.find(r.seq);
                    if (it == recorded.end() || !(it->second == r))
                        problems.push_back("game " + std::to_string(r.seq) + " is not as it was recorded");
                }
                if (found.rolled_forward > 0) ++t.rolled_forward;
                t.temps += found.temps.size();
                if (problems.empty()) continue;
                ++failures;
                std::cout << "ardessa_power_cut: FAILED (" << model_name(model) << ", after call " << cut << " of "
                          << ops.size() << ", seed " << o.seed << ")\n";
                for (const auto& p : problems) std::cout << "  - " << p << "\n";
                std::cout << "  found: " << describe(found) << "\n  after: " << describe(after)
                          << "\n  the folder: " << state << "\n";
                o.keep = true;
                break;
            }
        }
        std::cout << model_name(model) << ": " << t.states << " distinct power-cut states from " << t.cuts
                  << " cuts of " << t.calls << " file calls (" << o.launches << " launches, " << card_launches
                  << " of four-card keno); " << t.rolled_forward
                  << " held recorded games the save did not count (rolled forward at the start), " << t.temps
                  << " temporary files\n";
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - t0);
    std::cout << (failures == 0 ? "no torn, mixed or lost save, no save ahead of or behind its record; " : "FAILED; ")
              << took.count() << " s\n";
    if (!o.keep)
        fs::remove_all(o.work);
    else
        std::cout << "work folder kept: " << o.work << "\n";
    return failures == 0 ? 0 : 1;
}
