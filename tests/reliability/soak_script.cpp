#include "reliability/soak_script.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "state/money.hpp"

namespace ardessa::reliability {

std::uint64_t SoakRng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SoakRng::below(int n) {
    if (n <= 1) return 0;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(n);
    std::uint64_t v = next();
    while (v >= limit) v = next();
    return static_cast<int>(v % static_cast<std::uint64_t>(n));
}

bool SoakRng::chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

namespace {

class Writer {
public:
    void line(const std::string& s) { text += s + "\n"; }
    void touch(const std::string& name, int frames = 1) {
        line("touch " + name);
        line("frames " + std::to_string(frames));
    }
    std::string text;
};

// Marks `count` numbers chosen at random, one touch a frame.
void mark(Writer& w, SoakRng& rng, int count) {
    std::vector<int> numbers(80);
    for (int k = 0; k < 80; ++k) numbers[static_cast<std::size_t>(k)] = k + 1;
    for (int i = 0; i < count; ++i) {
        std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(i + rng.below(80 - i))]);
        w.touch("Normal" + std::to_string(numbers[static_cast<std::size_t>(i)]));
    }
}

}  // namespace

SoakScript make_script(const SaveFacts& facts, ScriptKind kind, SoakRng& rng, std::optional<bool> cards_wanted) {
    SoakScript out;
    Writer w;
    const bool player = kind == ScriptKind::Player;
    const double firstlaunch = facts.get("firstlaunch");

    // Title screen: the switches save at once.
    if (player && rng.chance(0.3)) w.touch("Music");
    if (player && rng.chance(0.3)) w.touch("Sound");
    if (firstlaunch == 4 && rng.chance(0.5)) {
        // This launch offers the rating, half a second in.
        w.line("frames 31");
        w.touch("NoButton", 2);
    }
    w.line("touch Play");
    w.line("until room == StatsRoom max 10");

    // Statistics: the starting grant saves credit and firstlaunch.
    if (firstlaunch == 0) w.touch("MessageBox");
    int denom = facts.has("denom") && is_denomination(facts.get("denom")) ? static_cast<int>(facts.get("denom")) : 1;
    if (player && rng.chance(0.3)) {
        const int d = kDenominations[rng.below(7)];
        if (d != denom) w.touch("De" + std::to_string(d));
        denom = d;
    }
    // Four-card keno now and then: one to four cards on each draw.
    const bool chosen = kind != ScriptKind::Storm && rng.chance(0.4);
    const bool cards = cards_wanted.value_or(chosen);
    w.line(cards ? "touch MultiCardButton" : "touch Go");
    w.line(cards ? "until room == MultiCardRoom max 10" : "until room == ClassicRoom max 10");

    // The whole game as fast as it goes; the storm at the slowest speed, so
    // that a save is done before the next one comes (a frame takes a few
    // microseconds, a save a millisecond or more: saves that wait together
    // are merged into one). Each touch of SPEED saves too.
    if (!player) {
        const double speed = facts.get("speedpick");
        const int want = kind == ScriptKind::Storm ? 1 : 3;
        for (int s = speed >= 1 && speed <= 3 ? static_cast<int>(speed) : 1; s != want; s = s % 3 + 1)
            w.touch("SpeedPick");
    }

    // Games: START saves the stake, settlement the game's keys.
    const int games = kind == ScriptKind::Storm ? 40 : kind == ScriptKind::Whole ? 1 : 1 + rng.below(3);
    int bet = 0;
    // The cards staked on each draw: one to four, or all four when asked for.
    const int played = !cards ? 1 : cards_wanted ? 4 : 1 + rng.below(4);
    // The multi-card screen opens with the cards and the bet an earlier
    // launch left: the cards are emptied first, and BET ONE counts on from
    // that bet.
    const int kept_bet = cards ? facts.kept_bet : 0;
    if (kept_bet > 0) w.touch("EraseAllButton");
    for (int g = 0; g < games; ++g) {
        if (g == 0) {
            if (rng.chance(0.5)) {
                w.touch("BetMax");
                bet = 10;
            } else {
                const int from = std::max(kept_bet, 1);
                bet = from + rng.below(11 - from);
                for (int i = kept_bet; i < bet; ++i) w.touch("BetOne");
            }
            for (int c = 0; c < played; ++c) {
                if (c > 0) w.touch("CardTab" + std::to_string(c + 1));
                const int spots = 2 + rng.below(9);
                mark(w, rng, spots);
                if (rng.chance(0.3)) {
                    w.line("touch QuickPick");
                    w.line("until shuffleup == " + std::to_string(spots) + " max 400");
                    w.line("frames 2");
                }
            }
        } else {
            if (player && rng.chance(0.2)) w.touch("SpeedPick");
            if (player && rng.chance(0.2)) w.touch("OpenButtonLong");
            if (player && rng.chance(0.1)) w.touch(rng.chance(0.5) ? "Music" : "Sound");
            if (rng.chance(0.5)) {
                // A new bet: its first touch sets 1 or 10 and unlocks the board.
                if (rng.chance(0.5)) {
                    w.touch("BetMax");
                    bet = 10;
                } else {
                    w.touch("BetOne");
                    const int more = rng.below(10);
                    for (int i = 0; i < more; ++i) w.touch("BetOne");
                    bet = 1 + more;
                }
                if (rng.chance(0.5)) {
                    // A card marked anew (with cards, one of those played).
                    if (cards) w.touch("CardTab" + std::to_string(1 + rng.below(played)));
                    w.touch("Erase");
                    mark(w, rng, 2 + rng.below(9));
                }
            }
        }
        w.line("touch StartRoll");
        w.line("until ispicking == 0 max 4000");
        out.bounds.stakes.insert(static_cast<long long>(bet) * denom * played);
        // Apart, so that the writer does not merge the next game's saves into these.
        if (kind == ScriptKind::Storm) w.line("frames 3000");
    }
    out.bounds.games = games * played;  // each card counts as a game
    out.cards = cards;
    if (kind == ScriptKind::Whole) w.line("dump");
    w.line("quit");
    out.text = std::move(w.text);
    return out;
}

}  // namespace ardessa::reliability
