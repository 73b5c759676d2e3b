// Driver scripts for the kill soak: a player's launch from the title screen,
// made so that the game saves often and at every kind of write point (the
// preferences, the starting grant, START's stake, settlement, the switches),
// on the classic screen or with one to four cards, and what such a launch
// can do to the save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reliability/save_check.hpp"

namespace ardessa::reliability {

// A small generator of our own, so that a seed replays the same everywhere.
class SoakRng {
public:
    explicit SoakRng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0 to n - 1.
    int below(int n);
    bool chance(double p);

private:
    std::uint64_t state_;
};

struct SoakScript {
    std::string text;
    RunBounds bounds;  // games and stakes; `finished` is the caller's
    bool cards = false;  // played on the four-card screen
};

enum class ScriptKind {
    Player,  // a few games with preference changes between them
    Storm,   // many games, each save apart from the next: many writes
    Whole,   // one whole game and a dump of the state at its end
};

// A launch on a save that holds `facts` (it tells which dialogs will show);
// on the four-card screen now and then with one to four cards, or as `cards`
// says (on it: four cards).
SoakScript make_script(const SaveFacts& facts, ScriptKind kind, SoakRng& rng,
                       std::optional<bool> cards = std::nullopt);

}  // namespace ardessa::reliability
