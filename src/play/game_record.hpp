// The recall of one settled game, as a gaming lab asks for it: when, at what
// denomination and bet, which numbers were marked, the twenty drawn in their
// order, the hits, the multiplier, the amount paid, and the money before and
// after. One JSON object a line, in a file of its own beside the save
// (records/record_text reads and writes the text; what it means is here).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/paytable.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// One card of a game of several cards: its marks and what the draw made of them.
struct CardRecord {
    std::vector<int> marked;  // ascending
    int hits = 0;
    int multiplier = 0;  // 0 when the card paid nothing
    long long paid = 0;  // credits: bet x multiplier

    friend bool operator==(const CardRecord&, const CardRecord&) = default;
};

struct GameRecord {
    // The games the save counts (wins + losses) once this one is in: the
    // record is the save's journal, and start-up replays a trailing record
    // the save does not count yet. 0 in records made before it was kept.
    std::int64_t seq = 0;
    std::int64_t time = 0;  // when it was settled: seconds since 1970-01-01 UTC
    int denom = 1;          // cents per credit
    int bet = 0;            // credits staked (on each card)
    // The classic game's card: its marks, hits and multiplier. A game of
    // several cards has them in `cards` instead, and these stay empty.
    std::vector<int> marked;  // the marked numbers, ascending
    std::vector<CardRecord> cards;
    std::array<int, kBalls> drawn{};  // in the order they were drawn
    int hits = 0;
    int multiplier = 0;       // 0 when the game paid nothing
    long long paid = 0;       // credits: bet x multiplier, or the cards' sum
    double money_before = 0;  // dollars, before START (and before any top-up)
    double top_up = 0;        // dollars START added first (0 or 500)
    double money_after = 0;   // dollars, once settled
    // A game cut off mid-draw (the program killed, the power gone): never
    // settled, its stake taken, paid nothing, counted as no game (its `seq`
    // is the count before it). Only `balls` of `drawn` fell before the cut.
    bool interrupted = false;
    int balls = kBalls;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The game just settled, read from the state (the tiles, the drawn list and
// the win; with several cards, every played card). `money_before` and
// `top_up` are what START saw and did.
GameRecord record_of_settled_game(const GameState& s, double money_before, double top_up, std::int64_t time);

// The game under way, as the record holds it should it never be settled:
// cut off, with the balls drawn so far, paid nothing, its stake taken.
GameRecord record_of_game_under_way(const GameState& s, double money_before, double top_up, std::int64_t time);

// The games the state counts: wins + losses (0 for a count that is not
// whole, or too large to be exact).
std::int64_t games_counted(const GameState& s);

// How many games of the save's count one record holds: each card counts as
// a classic game of its spots.
inline std::int64_t games_in(const GameRecord& r) {
    return r.cards.empty() ? 1 : static_cast<std::int64_t>(r.cards.size());
}

// What the recorded game staked, in cents: the bet on each of its cards.
inline long long stake_cents(const GameRecord& r) { return stake_credits(r.bet, games_in(r)) * r.denom; }

// One card of a record's line as its text holds it, nothing checked yet.
struct CardFields {
    std::optional<std::vector<double>> marked;
    std::optional<double> spots, hits, multiplier, paid;
};

// The fields of a record's line as its text holds them (records/record_text
// reads the text): each one the line gave, of the kind it must be, nothing
// checked yet. Numbers are as read, whole or not.
struct RecordFields {
    std::optional<double> seq, unix_time, denom, bet, hits, multiplier, paid, money_before, top_up, money_after;
    std::optional<bool> interrupted;
    std::optional<std::vector<double>> marked, drawn;
    std::optional<std::vector<CardFields>> cards;
};

// The game a line's fields hold; nullopt for one that could not have been
// played (a damaged record): a bet, denomination or draw the game has not,
// marks out of order, hits or a pay other than the paytable's for them, or
// money that does not add up.
std::optional<GameRecord> checked_record(const RecordFields& f);

// "2026-12-23T21:04:05Z" for a time in seconds since 1970 UTC.
std::string utc_text(std::int64_t time);

}  // namespace ardessa
