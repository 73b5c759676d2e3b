#include "play/game_record.hpp"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <map>

#include "platform/json.hpp"
#include "platform/real_text.hpp"
#include "play/betting.hpp"
#include "play/cards.hpp"
#include "play/paytable.hpp"
#include "play/top_up.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

template <class List>
std::string int_list(const List& xs) {
    std::string s = "[";
    for (std::size_t i = 0; i < xs.size(); ++i) s += (i ? "," : "") + std::to_string(xs[i]);
    return s + "]";
}

// The little JSON our records use: one object of numbers, strings, lists of
// numbers, and lists of objects of numbers and lists of numbers (the cards).
// Anything else is a damaged line.
struct Fields;

struct Value {
    enum class Kind { Number, String, List, Objects, Bool } kind = Kind::Number;
    double number = 0;
    bool flag = false;
    std::string text;
    std::vector<double> list;
    std::vector<Fields> objects;
};

struct Fields {
    std::map<std::string, Value> values;

    const double* number(const char* key) const {
        auto it = values.find(key);
        return it != values.end() && it->second.kind == Value::Kind::Number ? &it->second.number : nullptr;
    }
    const std::vector<double>* list(const char* key) const {
        auto it = values.find(key);
        return it != values.end() && it->second.kind == Value::Kind::List ? &it->second.list : nullptr;
    }
    const bool* flag(const char* key) const {
        auto it = values.find(key);
        return it != values.end() && it->second.kind == Value::Kind::Bool ? &it->second.flag : nullptr;
    }
    const std::vector<Fields>* objects(const char* key) const {
        auto it = values.find(key);
        return it != values.end() && it->second.kind == Value::Kind::Objects ? &it->second.objects : nullptr;
    }
};

// The most objects a list holds: the cards of one game.
constexpr std::size_t kMostObjects = kMaxCards;

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // The whole line: one object, and nothing after it.
    std::optional<Fields> line() {
        auto out = object(true);
        skip();
        if (!out || i_ != s_.size()) return std::nullopt;
        return out;
    }

private:
    // An object; `outer`: the record itself, whose values may be lists of objects.
    std::optional<Fields> object(bool outer) {
        Fields out;
        if (!eat('{')) return std::nullopt;
        if (eat('}')) return out;
        do {
            auto key = string();
            if (!key || !eat(':')) return std::nullopt;
            auto v = value(outer);
            if (!v || out.values.count(*key)) return std::nullopt;
            out.values.emplace(std::move(*key), std::move(*v));
        } while (eat(','));
        if (!eat('}')) return std::nullopt;
        return out;
    }
    void skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    bool eat(char c) {
        skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    std::optional<std::string> string() {
        if (!eat('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\' || static_cast<unsigned char>(s_[i_]) < 0x20) return std::nullopt;  // we write none
            out += s_[i_++];
        }
        if (i_ >= s_.size()) return std::nullopt;
        ++i_;
        return out;
    }
    std::optional<double> number() {
        skip();
        double v = 0;
        const auto r = fast_float::from_chars(s_.data() + i_, s_.data() + s_.size(), v);
        if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
        i_ = static_cast<std::size_t>(r.ptr - s_.data());
        return v;
    }
    std::optional<Value> value(bool outer) {
        skip();
        Value v;
        if (i_ < s_.size() && s_[i_] == '"') {
            auto t = string();
            if (!t) return std::nullopt;
            v.kind = Value::Kind::String;
            v.text = std::move(*t);
            return v;
        }
        if (eat('[')) {
            v.kind = Value::Kind::List;
            if (eat(']')) return v;
            skip();
            if (outer && i_ < s_.size() && s_[i_] == '{') {
                v.kind = Value::Kind::Objects;
                do {
                    auto o = object(false);
                    if (!o || v.objects.size() >= kMostObjects) return std::nullopt;
                    v.objects.push_back(std::move(*o));
                } while (eat(','));
                if (!eat(']')) return std::nullopt;
                return v;
            }
            do {
                auto n = number();
                if (!n || v.list.size() > 100) return std::nullopt;
                v.list.push_back(*n);
            } while (eat(','));
            if (!eat(']')) return std::nullopt;
            return v;
        }
        for (const bool b : {true, false}) {
            const std::string_view word = b ? "true" : "false";
            if (s_.substr(i_, word.size()) != word) continue;
            i_ += word.size();
            v.kind = Value::Kind::Bool;
            v.flag = b;
            return v;
        }
        auto n = number();
        if (!n) return std::nullopt;
        v.number = *n;
        return v;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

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

std::string record_json(const GameRecord& r) {
    std::string s = "{";
    if (r.seq > 0) s += "\"seq\":" + std::to_string(r.seq) + ",";
    s += "\"time\":" + json::quote(utc_text(r.time));
    s += ",\"unix_time\":" + std::to_string(r.time);
    if (r.interrupted) s += ",\"interrupted\":true";
    const std::vector<int> drawn(r.drawn.begin(), r.drawn.begin() + std::clamp(r.balls, 0, kBalls));
    s += ",\"denom\":" + std::to_string(r.denom);
    s += ",\"bet\":" + std::to_string(r.bet);
    if (r.cards.empty()) {
        s += ",\"spots\":" + std::to_string(r.marked.size());
        s += ",\"marked\":" + int_list(r.marked);
        s += ",\"drawn\":" + int_list(drawn);
        s += ",\"hits\":" + std::to_string(r.hits);
        s += ",\"multiplier\":" + std::to_string(r.multiplier);
        s += ",\"paid\":" + std::to_string(r.paid);
    } else {
        s += ",\"cards\":[";
        for (std::size_t i = 0; i < r.cards.size(); ++i) {
            const CardRecord& c = r.cards[i];
            s += i ? ",{" : "{";
            s += "\"marked\":" + int_list(c.marked);
            s += ",\"spots\":" + std::to_string(c.marked.size());
            s += ",\"hits\":" + std::to_string(c.hits);
            s += ",\"multiplier\":" + std::to_string(c.multiplier);
            s += ",\"paid\":" + std::to_string(c.paid) + "}";
        }
        s += "],\"drawn\":" + int_list(drawn);
    }
    s += ",\"money_before\":" + real_text(r.money_before);
    s += ",\"top_up\":" + real_text(r.top_up);
    s += ",\"money_after\":" + real_text(r.money_after);
    return s + "}";
}

std::optional<GameRecord> parse_record(std::string_view line) {
    const auto obj = Reader(line).line();
    if (!obj) return std::nullopt;
    const double *time = obj->number("unix_time"), *denom = obj->number("denom"), *bet = obj->number("bet"),
                 *before = obj->number("money_before"), *top_up = obj->number("top_up"),
                 *after = obj->number("money_after");
    const std::vector<double>* drawn = obj->list("drawn");
    if (!time || !denom || !bet || !before || !top_up || !after || !drawn) return std::nullopt;

    GameRecord r;
    if (const double* seq = obj->number("seq")) {
        if (!whole_in(*seq, 1, kLargestCount)) return std::nullopt;
        r.seq = static_cast<std::int64_t>(*seq);
    }
    if (!whole_in(*time, 0, 1e15) || !is_denomination(*denom) || !whole_in(*bet, 1, kMaxBet)) return std::nullopt;
    r.time = static_cast<std::int64_t>(*time);
    r.denom = static_cast<int>(*denom);
    r.bet = static_cast<int>(*bet);
    // A game cut off mid-draw: the balls that fell, and nothing paid.
    if (obj->values.count("interrupted")) {
        const bool* cut = obj->flag("interrupted");
        if (!cut || !*cut) return std::nullopt;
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
    const auto read_card = [&](const Fields& f, CardRecord& c) {
        const std::vector<double>* marked = f.list("marked");
        const double *hits = f.number("hits"), *mult = f.number("multiplier"), *paid = f.number("paid");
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

    if (obj->values.count("cards")) {
        // A game of several cards holds them alone, each with its spots.
        const std::vector<Fields>* cards = obj->objects("cards");
        if (!cards || cards->empty() || obj->values.count("marked")) return std::nullopt;
        for (const Fields& f : *cards) {
            CardRecord& c = r.cards.emplace_back();
            const double* spots = f.number("spots");
            if (!read_card(f, c) || !spots || *spots != static_cast<double>(c.marked.size())) return std::nullopt;
        }
        r.paid = cards_pay(r.cards);
    } else {
        CardRecord c;
        if (!read_card(*obj, c)) return std::nullopt;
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

std::vector<GameRecord> read_records(const LineLog& log) {
    std::vector<GameRecord> out;
    for (const std::string& line : log.lines())
        if (auto r = parse_record(line)) out.push_back(std::move(*r));
    return out;
}

}  // namespace ardessa
