#include "reliability/save_check.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/storage/durable_file.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"
#include "play/draw.hpp"
#include "play/kept_cards.hpp"
#include "play/roll_forward.hpp"
#include "records/record_text.hpp"
#include "state/money.hpp"
#include "state/save_file.hpp"

namespace ardessa::reliability {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHistory = "history.jsonl";
constexpr long long kHistoryKept = 200;  // the record keeps the last 200 games

constexpr const char* kPrefsOrder[] = {"denom", "music", "sound", "theme", "speedpick", "showcredits"};
constexpr const char* kCounts[] = {"wins",     "losses",   "zerohits", "ball10games", "ball10h0", "ball10h4",
                                   "ball10h5", "ball10h6", "ball10h7", "ball10h8",    "ball10h9", "ball10h10"};
constexpr const char* kMoney[] = {"credit", "overall", "bestwin", "ball2", "ball3", "ball4",
                                  "ball5",  "ball6",   "ball7",   "ball8", "ball9", "ball10"};
constexpr const char* kSpotResults[] = {"ball2", "ball3", "ball4", "ball5", "ball6",
                                        "ball7", "ball8", "ball9", "ball10"};
constexpr const char* kTenSpotHits[] = {"ball10h0", "ball10h4", "ball10h5", "ball10h6",
                                        "ball10h7", "ball10h8", "ball10h9", "ball10h10"};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }
bool whole_cents(double v) { return std::isfinite(v) && exact_in_cents(v) && from_cents(to_cents(v)) == v; }

std::string number(double v) { return format_real(v); }

// The text as the game writes it, and nothing else: known headers, each once;
// "key=value" lines of that section's keys, each once, the value in the
// shortest text of its number; every line ended.
void read_strictly(const std::string& text, SaveFacts& f) {
    if (text.empty()) {
        f.problems.push_back("the save file is empty");
        return;
    }
    if (text.back() != '\n') f.problems.push_back("the save file's last line is cut short");
    std::set<std::string> sections;
    std::string section;
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        const std::string where = "line " + std::to_string(n) + " \"" + line.substr(0, 60) + "\"";
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            if (section != "prefs" && section != "fakemoney" && section != "stats")
                f.problems.push_back(where + ": a section the game does not write");
            if (!sections.insert(section).second) f.problems.push_back(where + ": a section given twice");
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            f.problems.push_back(where + ": not a line the game writes");
            continue;
        }
        const std::string key = line.substr(0, eq), text_value = line.substr(eq + 1);
        if (SaveFile::section_of(key) != section) {
            f.problems.push_back(where + ": not a key of [" + section + "]");
            continue;
        }
        const auto value = parse_real(text_value);
        if (!value || format_real(*value) != text_value) {
            f.problems.push_back(where + ": not a number as the game writes one");
            continue;
        }
        if (!f.values.emplace(key, *value).second) f.problems.push_back(where + ": a key given twice");
    }
}

// Loads a copy the way the game does: it must load, and nothing be moved aside.
void load_as_the_game(const fs::path& file, const fs::path& scratch, SaveFacts& f) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(scratch, ec)) fs::remove_all(e.path(), ec);
    const fs::path copy = scratch / "savedata.ini";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        f.problems.push_back("cannot copy the save file: " + ec.message());
        return;
    }
    SaveWriter writer(SaveWriter::Mode::Inline);
    IniOptions options;
    options.keys = SaveFile::key_pairs();
    const IniStorage storage(copy, writer, options);
    if (!storage.loaded()) f.problems.push_back("the game does not load the save file");
    for (const auto& e : fs::directory_iterator(scratch, ec))
        if (e.path().filename() != "savedata.ini")
            f.problems.push_back("loading it moved it aside: " + e.path().filename().string());
    for (const auto& [section, key] : SaveFile::key_pairs()) {
        const bool has = f.has(key);
        if (storage.contains(section, key) != has || (has && storage.read(section, key) != f.values.at(key)))
            f.problems.push_back("the game reads " + key + " otherwise than the file says");
    }
}

void check_values(SaveFacts& f) {
    const auto bad = [&](const std::string& what) { f.problems.push_back(what); };
    const auto in = [&](const char* key, std::initializer_list<double> allowed) {
        if (!f.has(key)) return;
        const double v = f.get(key);
        if (std::find(allowed.begin(), allowed.end(), v) == allowed.end())
            bad(std::string(key) + " = " + number(v) + ", which the game never writes");
    };
    in("denom", {1, 2, 5, 10, 25, 50, 100});
    in("music", {1, 2});
    in("sound", {1, 2});
    in("theme", {1, 2});
    in("speedpick", {1, 2, 3});
    in("showcredits", {1, 2});

    // The start-up writes the preferences one at a time, in this order.
    bool gap = false;
    for (const char* key : kPrefsOrder) {
        if (!f.has(key))
            gap = true;
        else if (gap)
            bad(std::string("preference ") + key + " saved ahead of one written before it");
    }
    for (const char* key : kCounts)
        if (f.has(key) && !(whole(f.get(key)) && f.get(key) >= 0)) bad(std::string(key) + " is not a count");
    if (f.has("firstlaunch") && !(whole(f.get("firstlaunch")) && f.get("firstlaunch") >= 0))
        bad("firstlaunch is not a count");
    for (const char* key : kMoney)
        if (f.has(key) && !whole_cents(f.get(key))) bad(std::string(key) + " is not a sum in whole cents");
    if (f.get("credit") < 0) bad("credit is below 0");
    if (f.get("bestwin") < 0) bad("bestwin is below 0");

    // Money and the record change only in whole groups.
    long long spots = 0;
    for (const char* key : kSpotResults) spots += to_cents(f.get(key));
    if (spots != to_cents(f.get("overall")))
        bad("overall (" + number(f.get("overall")) + ") is not the sum of the results by spots (" +
            number(from_cents(spots)) + ")");
    const double wins = f.get("wins"), losses = f.get("losses");
    if ((wins > 0) != (f.get("bestwin") > 0)) bad("bestwin and wins disagree");
    if (f.get("zerohits") > losses) bad("more games with no hit than games lost");
    if (f.get("ball10h0") > f.get("zerohits")) bad("more 10-spot games with no hit than games with no hit");
    double tens = 0;
    for (const char* key : kTenSpotHits) tens += f.get(key);
    if (tens > f.get("ball10games")) bad("more 10-spot games by hits than 10-spot games");
    if (f.get("ball10games") > wins + losses) bad("more 10-spot games than games");
    if (f.get("firstlaunch") == 0) {
        // Nothing of money or record before the starting grant.
        for (const auto& [key, v] : f.values)
            if (SaveFile::section_of(key) != "prefs") bad(key + " saved before the starting grant");
    } else if (!f.has("credit")) {
        bad("the starting grant is saved without the credit");
    }
}

// The record of games: one whole record a line, the last ones only.
void read_history(const std::string& text, SaveFacts& f) {
    if (!text.empty() && text.back() != '\n') f.problems.push_back("the record of games ends in a cut line");
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++f.history;
        f.last_game = parse_record(line);
        if (!f.last_game) f.problems.push_back("game " + std::to_string(f.history) + " of the record does not read");
        if (f.last_game) f.records.push_back(*f.last_game);
    }
    // A game under way follows the kept ones on disk, one line more.
    const bool under_way = f.last_game && f.last_game->interrupted;
    if (f.history > kHistoryKept + (under_way ? 1 : 0))
        f.problems.push_back("the record holds more games than it keeps");
}

// What the next start makes of the save: trailing games of the record played
// again through the game's rules, as the game does.
void roll_forward_as_the_game(SaveFacts& f) {
    GameState s;
    for (const auto& value : f.values) {
        // Not a structured binding: clang 14 cannot capture one.
        const std::string& key = value.first;
        const double v = value.second;
        for_each_scalar(s, [&](std::string_view name, auto& field) {
            if (name == key) field = static_cast<std::remove_reference_t<decltype(field)>>(v);
        });
    }
    const RollForward done = roll_forward(s, f.records);
    if (!done.left_alone.empty()) f.problems.push_back("the next start leaves records alone: " + done.left_alone);
    f.rolled_forward = done.games;
    f.cut_off = done.cut_off;
    for (const SaveKey key : done.keys) f.values[std::string(key_name(key))] = stored_value(s, key);
}

// One truth: the record holds exactly the last games the save counts.
void check_record_against_save(SaveFacts& f) {
    const auto bad = [&](const std::string& what) { f.problems.push_back(what); };
    const long long games = f.games();
    // A record of several cards holds as many games of the save's count.
    // A game cut off mid-draw counts as none: it carries the number before it.
    const auto games_of = [](const GameRecord& r) { return r.interrupted ? 0 : games_in(r); };
    long long covered = 0;
    for (std::size_t i = 0; i < f.records.size(); ++i) {
        const long long seq = f.records[i].seq;
        covered += games_of(f.records[i]);
        if (seq <= 0 && !(f.records[i].interrupted && covered == 0 && f.history < kHistoryKept))
            bad("record " + std::to_string(i + 1) + " has no sequence number");
        if (i > 0 && seq != f.records[i - 1].seq + games_of(f.records[i]))
            bad("record " + std::to_string(i + 1) + " is game " + std::to_string(seq) + " after game " +
                std::to_string(f.records[i - 1].seq));
    }
    const long long last = f.records.empty() ? 0 : f.records.back().seq;
    if (last > games)
        bad("the record holds games the save does not count (" + std::to_string(last) + " against " +
            std::to_string(games) + ")");
    if (last < games)
        bad("the save counts games the record does not hold (" + std::to_string(games) + " against " +
            std::to_string(last) + ")");
    // Every game from the first, until the record is full; then the last ones.
    const bool full = f.history >= kHistoryKept;
    if (full ? covered > games : covered != games)
        bad("the record holds " + std::to_string(f.history) + " records of " + std::to_string(covered) +
            " games for the save's " + std::to_string(games));
}

}  // namespace

double SaveFacts::get(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? 0.0 : it->second;
}

long long SaveFacts::games() const { return std::llround(get("wins") + get("losses")); }

long long SaveFacts::unsettled_cents() const {
    const long long grant = get("firstlaunch") >= 1 ? kTopUpCents : 0;
    const long long d = to_cents(get("credit")) - to_cents(get("overall")) - grant;
    return ((d % kTopUpCents) + kTopUpCents) % kTopUpCents;
}

SaveFacts check_save_folder(const fs::path& dir, const fs::path& scratch) {
    SaveFacts f;
    const std::string save_temp = temp_prefix(dir / "savedata.ini"), history_temp = temp_prefix(dir / kHistory),
                      cards_temp = temp_prefix(dir / kKeptCardsFile);
    const auto temp_of = [](const std::string& name, const std::string& start) {
        return name.starts_with(start) && name.size() == start.size() + 6;
    };
    bool history = false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name == "savedata.ini") {
            f.exists = true;
            if (!e.is_regular_file()) f.problems.push_back("savedata.ini is not a regular file");
        } else if (name == kHistory) {
            history = true;
            if (!e.is_regular_file()) f.problems.push_back(name + " is not a regular file");
        } else if (name == kKeptCardsFile) {
            // The multi-card screen's cards, replaced whole as the save is: always a file that reads.
            std::string why;
            std::optional<KeptCards> kept;
            if (!e.is_regular_file())
                f.problems.push_back(name + " is not a regular file");
            else if (!(kept = parse_kept_cards(slurp(e.path()), why)))
                f.problems.push_back(name + " does not read back: " + why);
            else
                f.kept_bet = kept->bet;
        } else if (temp_of(name, save_temp) || temp_of(name, history_temp) || temp_of(name, cards_temp)) {
            f.temps.push_back(name);
            if (!e.is_regular_file()) f.problems.push_back(name + " is not a regular file");
        } else if (name != "ardessa.lock") {
            f.problems.push_back("a file the game should not leave: " + name);
        }
    }
    if (ec) f.problems.push_back("cannot list the data folder: " + ec.message());
    if (f.temps.size() > 1) f.problems.push_back(std::to_string(f.temps.size()) + " temporary files at once");
    if (history) read_history(slurp(dir / kHistory), f);
    if (!f.exists) {
        if (f.history > 0) f.problems.push_back("a record of games with no save");
        return f;
    }
    read_strictly(slurp(dir / "savedata.ini"), f);
    load_as_the_game(dir / "savedata.ini", scratch, f);
    check_values(f);
    roll_forward_as_the_game(f);
    if (f.rolled_forward > 0 || f.cut_off > 0) check_values(f);
    check_record_against_save(f);
    return f;
}

std::vector<std::string> compare_saves(const SaveFacts& before, const SaveFacts& after, const RunBounds& bounds) {
    std::vector<std::string> out;
    if (before.exists && !after.exists) out.push_back("the save file is gone");
    for (const auto& [key, v] : before.values)
        if (!after.has(key)) out.push_back(key + " is no longer saved");

    // Nothing lost: counts only grow, and by no more than the run could add.
    const double fl0 = before.get("firstlaunch"), fl1 = after.get("firstlaunch");
    if (fl1 < fl0) out.push_back("firstlaunch went back from " + number(fl0) + " to " + number(fl1));
    if (fl1 > fl0 + 1) out.push_back("firstlaunch grew by more than one launch");
    for (const char* key : kCounts)
        if (after.get(key) < before.get(key)) out.push_back(std::string(key) + " went back");
    const long long played = after.games() - before.games();
    if (played < 0 || played > bounds.games)
        out.push_back(std::to_string(played) + " games settled by a run that plays " + std::to_string(bounds.games));
    if (bounds.finished && played != bounds.games)
        out.push_back("a run that played " + std::to_string(bounds.games) + " games to the end saved " +
                      std::to_string(played));
    if (bounds.finished && fl0 > 0 && fl1 != fl0 + 1) out.push_back("a whole launch did not count itself");

    // Money: only the stake of a game started and not settled may go missing.
    const long long d =
        ((after.unsettled_cents() - before.unsettled_cents()) % kTopUpCents + kTopUpCents) % kTopUpCents;
    bool explained = d == 0;
    if (!bounds.finished)
        for (const long long stake : bounds.stakes)
            if (d == ((kTopUpCents - stake % kTopUpCents) % kTopUpCents)) explained = true;
    if (!explained)
        out.push_back("the money moved by " + number(from_cents(d)) + " (mod $500) with no game to explain it");
    if (bounds.finished && !after.temps.empty()) out.push_back("a temporary file outlived a whole run");

    // The record of games: nothing recorded is lost or changed.
    // (Games cut off share their number with the game before them.)
    for (const GameRecord& r : before.records) {
        const bool kept = std::find(after.records.begin(), after.records.end(), r) != after.records.end();
        const auto it = std::find_if(after.records.begin(), after.records.end(), [&](const GameRecord& a) {
            return a.seq == r.seq && a.interrupted == r.interrupted;
        });
        const bool dropped_as_oldest =
            after.history >= kHistoryKept && !after.records.empty() &&
            (r.seq < after.records.front().seq ||
             (r.seq == after.records.front().seq && (r.interrupted || after.records.front().interrupted)));
        if (kept || dropped_as_oldest) continue;
        out.push_back(it == after.records.end() ? "the record lost game " + std::to_string(r.seq)
                                                : "the record changed game " + std::to_string(r.seq));
    }
    // The last game recorded ends with the money the save holds, less at
    // most the stake of a game under way.
    if (after.last_game) {
        const long long credit = to_cents(after.get("credit")), money = to_cents(after.last_game->money_after);
        bool agrees = credit == money;
        if (!bounds.finished)
            for (const long long stake : bounds.stakes)
                if (credit == money - stake || credit == money + kTopUpCents - stake) agrees = true;
        if (played > 0 && !agrees) out.push_back("the last game recorded ends with other money than the save holds");
    }
    if (bounds.finished && after.rolled_forward > 0) out.push_back("a run that ended by itself left games unsaved");
    return out;
}

std::string describe(const SaveFacts& f) {
    if (!f.exists) return "no save file";
    std::string s;
    for (const auto& [key, v] : f.values) s += key + "=" + number(v) + " ";
    if (f.history > 0) s += "(" + std::to_string(f.history) + " games recorded) ";
    if (f.rolled_forward > 0) s += "(" + std::to_string(f.rolled_forward) + " to roll forward) ";
    if (f.cut_off > 0) s += "(" + std::to_string(f.cut_off) + " cut off, its stake to take again) ";
    if (!f.temps.empty()) s += "(+" + std::to_string(f.temps.size()) + " temporary)";
    return s;
}

}  // namespace ardessa::reliability
