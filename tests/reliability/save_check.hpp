// What a data folder holds after the game ended, was killed or crashed: the
// save file read strictly as the game writes it, loaded as the game loads
// it, and checked against what the game could ever have written, and the
// record of games beside it; and the change from one such state to the
// next, against what the run could do.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "play/game_record.hpp"

namespace ardessa::reliability {

struct SaveFacts {
    bool exists = false;                   // savedata.ini is there
    std::map<std::string, double> values;  // every key it holds
    std::vector<std::string> temps;        // temporary files of unfinished saves
    long long history = 0;                 // games in history.jsonl
    std::vector<GameRecord> records;       // those that read
    std::optional<GameRecord> last_game;   // the last of them
    // Trailing games of the record the save does not count yet: the next
    // start plays them again (values then holds the save as it will be).
    int rolled_forward = 0;
    int cut_off = 0;                    // games cut off mid-draw whose stake the next start takes again
    int kept_bet = 0;                   // the bet the multi-card screen's kept cards (cards.ini) open with, 0 for none
    std::vector<std::string> problems;  // what no state of the game explains

    bool has(const std::string& key) const { return values.count(key) > 0; }
    double get(const std::string& key) const;  // 0 when absent, as the game reads it
    // Games settled: wins + losses.
    long long games() const;
    // Money no settled game explains, in cents, modulo the $500 top-ups:
    // credit - overall - the starting grant. Only stakes of games that were
    // started (their stake saved) and never settled leave anything here.
    long long unsettled_cents() const;
};

// Reads the folder `dir`; `scratch` is an empty folder to load a copy in.
// The save and its record must agree once the next start has rolled the
// save forward: the record holds every game the save then counts (the last
// ones it keeps, in order, numbered from 1 on), and no other.
SaveFacts check_save_folder(const std::filesystem::path& dir, const std::filesystem::path& scratch);

// What a run could have done to the save.
struct RunBounds {
    int games = 0;               // games the script plays through
    std::set<long long> stakes;  // what each of them stakes, in cents
    bool finished = false;       // the run ended by itself (not killed)
};

// What in the change from `before` to `after` no run within `bounds` explains.
std::vector<std::string> compare_saves(const SaveFacts& before, const SaveFacts& after, const RunBounds& bounds);

// The state as one line, for a report.
std::string describe(const SaveFacts& facts);

}  // namespace ardessa::reliability
