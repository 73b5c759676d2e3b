// What the simulator counts over a run of games of one spot count. Every
// figure is a whole number, so tallies of chunks add up to the same totals
// in any order; runs of wins and losses are joined in the order of play.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "state/game_state.hpp"

namespace ardessa::sim {

// The longest runs of wins and of losses in a sequence of games, with what
// is needed to join two sequences: the runs at either end.
struct Runs {
    std::uint64_t games = 0;
    std::uint64_t longest_win = 0, longest_loss = 0;
    bool first_win = false, last_win = false;
    std::uint64_t first_run = 0, last_run = 0;

    void add(bool win) {
        const bool continues = games > 0 && win == last_win;
        last_run = continues ? last_run + 1 : 1;
        last_win = win;
        if (games == 0) first_win = win;
        if (first_run == games && (games == 0 || continues)) first_run = games + 1;  // still in the first run
        ++games;
        std::uint64_t& longest = win ? longest_win : longest_loss;
        longest = std::max(longest, last_run);
    }

    // The runs of `a` followed by `b`.
    static Runs join(const Runs& a, const Runs& b) {
        if (a.games == 0) return b;
        if (b.games == 0) return a;
        Runs r;
        r.games = a.games + b.games;
        r.longest_win = std::max(a.longest_win, b.longest_win);
        r.longest_loss = std::max(a.longest_loss, b.longest_loss);
        r.first_win = a.first_win;
        r.last_win = b.last_win;
        r.first_run = a.first_run;
        r.last_run = b.last_run;
        if (a.last_win == b.first_win) {
            const std::uint64_t across = a.last_run + b.first_run;
            std::uint64_t& longest = a.last_win ? r.longest_win : r.longest_loss;
            longest = std::max(longest, across);
            if (a.first_run == a.games) r.first_run = across;
            if (b.last_run == b.games) r.last_run = across;
        }
        return r;
    }
    friend bool operator==(const Runs&, const Runs&) = default;
};

// With several cards on each draw, `wins` and `hits` count cards, `paid` and
// `paid_squares` each game's total, and `runs` the games that paid.
struct Tally {
    std::uint64_t games = 0;
    std::uint64_t wins = 0;
    std::uint64_t paid = 0;          // credits, at a bet of 1
    std::uint64_t paid_squares = 0;  // sum of each game's paid^2, for the standard error
    std::uint64_t nothing = 0;       // games that paid nothing (counted with several cards)
    std::array<std::uint64_t, kMaxSpots + 1> hits{};
    std::array<std::uint64_t, kNumbers> numbers{};  // number k at index k - 1
    Runs runs;

    // `b` played after this one.
    void add(const Tally& b) {
        games += b.games;
        wins += b.wins;
        paid += b.paid;
        paid_squares += b.paid_squares;
        nothing += b.nothing;
        for (std::size_t i = 0; i < hits.size(); ++i) hits[i] += b.hits[i];
        for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] += b.numbers[i];
        runs = Runs::join(runs, b.runs);
    }
    friend bool operator==(const Tally&, const Tally&) = default;
};

}  // namespace ardessa::sim
