#include "play/game_record.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "play/betting.hpp"
#include "play/cards.hpp"
#include "play/paytable.hpp"
#include "play/top_up.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

bool whole_in(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }

bool reachable_money(double dollars) { return dollars >= 0 && exact_in_cents(dollars); }

// Counts beyond 2^53 are no longer exact in the save's numbers.
constexpr double kLargestCount = 9007199254740992.0;

}  // namespace

std::int64_t games_counted(const GameState& s) {
    const double count = s.wins + s.losses;
    return whole_in(count, 0, kLargestCount) ? static_cast<std::int64_t>(count) : 0;
}

std::string utc_text(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

GameRecord record_of_settled_game(const GameState& s, double money_before, double top_up, std::int64_t time) {
    GameRecord r;
    r.time = time;
    r.denom = s.denom2 > 0 ? static_cast<int>(to_cents(s.denom2)) : s.denom;
    r.bet = s.bet;
    for (const Card& c : s.cards) {
        if (!card_played(c)) continue;
        r.cards.push_back({marked_numbers(c), c.hits, multiplier(c.spots, c.hits).value_or(0), c.paid});
    }
    // A game of one card (the classic screen's) holds its card alone.
    if (s.cards.size() == 1 && r.cards.size() == 1) {
        CardRecord& c = r.cards.front();
        r.marked = std::move(c.marked);
        r.hits = c.hits;
        r.multiplier = c.multiplier;
        r.cards.clear();
    }
    for (int i = 0; i < kBalls; ++i) r.drawn[static_cast<std::size_t>(i)] = s.z[static_cast<std::size_t>(i + 1)];
    r.paid = s.paid;
    r.money_before = money_before;
    r.top_up = top_up;
    r.money_after = s.credit;
    r.seq = games_counted(s);
    return r;
}

GameRecord record_of_game_under_way(const GameState& s, double money_before, double top_up, std::int64_t time) {
    GameRecord r = record_of_settled_game(s, money_before, top_up, time);
    r.interrupted = true;
    r.balls = std::clamp(s.marked, 0, kBalls);
    for (std::size_t i = static_cast<std::size_t>(r.balls); i < r.drawn.size(); ++i) r.drawn[i] = 0;
    r.multiplier = 0;
    r.paid = 0;
    for (CardRecord& c : r.cards) {
        c.multiplier = 0;
        c.paid = 0;
    }
    return r;
}

std::optional<GameRecord> checked_record(const RecordFields& f) {
    const auto &time = f.unix_time, &denom = f.denom, &bet = f.bet, &before = f.money_before, &top_up = f.top_up,
               &after = f.money_after;
    const auto& drawn = f.drawn;
    if (!time || !denom || !bet || !before || !top_up || !after || !drawn) return std::nullopt;

    GameRecord r;
    if (f.seq) {
        if (!whole_in(*f.seq, 1, kLargestCount)) return std::nullopt;
        r.seq = static_cast<std::int64_t>(*f.seq);
    }
    if (!whole_in(*time, 0, 1e15) || !is_denomination(*denom) || !whole_in(*bet, 1, kMaxBet)) return std::nullopt;
    r.time = static_cast<std::int64_t>(*time);
    r.denom = static_cast<int>(*denom);
    r.bet = static_cast<int>(*bet);
    // A game cut off mid-draw: the balls that fell, and nothing paid.
    if (f.interrupted) {
        if (!*f.interrupted) return std::nullopt;
        r.interrupted = true;
    }
    // Drawn: 20 distinct numbers (fewer in a game cut off).
    if (r.interrupted ? drawn->size() > kBalls : drawn->size() != kBalls) return std::nullopt;
    r.balls = static_cast<int>(drawn->size());
    std::array<bool, kNumbers + 1> seen{};
    for (std::size_t i = 0; i < drawn->size(); ++i) {
        const double d = (*drawn)[i];
        if (!whole_in(d, 1, kNumbers) || seen[static_cast<std::size_t>(d)]) return std::nullopt;
        seen[static_cast<std::size_t>(d)] = true;
        r.drawn[i] = static_cast<int>(d);
    }

    // A card: 2 to 10 distinct numbers, ascending, and what was paid must be
    // what these numbers pay on this draw.
    const auto read_card = [&](const CardFields& card, CardRecord& c) {
        const auto& marked = card.marked;
        const auto &hits = card.hits, &mult = card.multiplier, &paid = card.paid;
        if (!marked || !hits || !mult || !paid) return false;
        if (marked->size() < 2 || marked->size() > kMaxSpots) return false;
        int found = 0;
        for (std::size_t i = 0; i < marked->size(); ++i) {
            const double m = (*marked)[i];
            if (!whole_in(m, 1, kNumbers) || (i > 0 && m <= (*marked)[i - 1])) return false;
            c.marked.push_back(static_cast<int>(m));
            found += seen[static_cast<std::size_t>(m)] ? 1 : 0;
        }
        const int expected = r.interrupted ? 0 : multiplier(static_cast<int>(c.marked.size()), found).value_or(0);
        const long long pay = r.interrupted ? 0 : pays(r.bet, static_cast<int>(c.marked.size()), found);
        if (*hits != found || *mult != expected || *paid != static_cast<double>(pay)) return false;
        c.hits = found;
        c.multiplier = expected;
        c.paid = static_cast<long long>(*paid);
        return true;
    };

    if (f.cards) {
        // A game of several cards holds them alone, each with its spots.
        if (f.cards->empty() || f.cards->size() > static_cast<std::size_t>(kMaxCards) || f.marked) return std::nullopt;
        for (const CardFields& card : *f.cards) {
            CardRecord& c = r.cards.emplace_back();
            if (!read_card(card, c) || !card.spots || *card.spots != static_cast<double>(c.marked.size()))
                return std::nullopt;
        }
        r.paid = cards_pay(r.cards);
    } else {
        CardRecord c;
        // The classic game's card: the record's own fields.
        if (!read_card({f.marked, std::nullopt, f.hits, f.multiplier, f.paid}, c)) return std::nullopt;
        r.marked = std::move(c.marked);
        r.hits = c.hits;
        r.multiplier = c.multiplier;
        r.paid = c.paid;
    }
    if (!is_top_up(*top_up)) return std::nullopt;
    // Money no game can reach (below nothing, or past what whole cents
    // count) is a damaged line, not a game.
    if (!reachable_money(*before) || !reachable_money(*after)) return std::nullopt;
    // And the money must add up: before, the top-up, less the stake, plus the win.
    const long long won = r.paid * r.denom;
    if (to_cents(*after) != money_after_cents(to_cents(*before), to_cents(*top_up), stake_cents(r), won))
        return std::nullopt;
    r.money_before = *before;
    r.top_up = *top_up;
    r.money_after = *after;
    return r;
}

}  // namespace ardessa
