// The record's hand-written reader the game had before nlohmann-json read
// its lines, kept here only to measure the library's reader against
// (bench/record_bench.cpp): its fields are turned into the same plain values
// and checked by the same play/ function. The game never uses it.
#include "old_record_reader.hpp"

#include <fast_float/fast_float.h>

#include <cmath>
#include <map>

#include "state/card.hpp"

namespace ardessa::bench {
namespace {

// The little JSON our records use: one object of numbers, strings, lists of
// numbers, and lists of objects of numbers and lists of numbers (the cards).
// Anything else is a damaged line.
struct Fields;

// `kind` says which one of the other members holds the value; the rest keep their defaults.
struct Value {
    enum class Kind { Number, String, List, Objects, Bool } kind = Kind::Number;
    double number = 0;
    bool flag = false;
    std::string text;
    std::vector<double> list;
    std::vector<Fields> objects;
};

// The getters give null both for a missing key and for a value of another kind, so a caller cannot
// tell the two apart. Their pointers lead into the map and last only as long as this object.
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

// A recursive descent over the line, with `i_` at the next unread character. A failure anywhere
// gives nullopt all the way up and does not move `i_` back, so a reader serves for one line only.
// It holds a view: the text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    // The whole line: one object, and nothing after it.
    std::optional<Fields> line() {
        auto out = object(true);
        // Blanks may follow the object, but skip passes only spaces and tabs, so a line end left
        // on the text makes the line fail.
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
        // After a comma the loop demands another key, so {"a":1,} fails.
        do {
            auto key = string();
            if (!key || !eat(':')) return std::nullopt;
            auto v = value(outer);
            // A repeated key fails the whole line; neither value wins.
            if (!v || out.values.count(*key)) return std::nullopt;
            out.values.emplace(std::move(*key), std::move(*v));
        } while (eat(','));
        if (!eat('}')) return std::nullopt;
        return out;
    }
    void skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    // Blanks are passed even when `c` is not there, so after a false `i_` stands on the next real
    // character or at the end.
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
        // The text ran out before the closing quote.
        if (i_ >= s_.size()) return std::nullopt;
        ++i_;
        return out;
    }
    std::optional<double> number() {
        skip();
        double v = 0;
        const auto r = fast_float::from_chars(s_.data() + i_, s_.data() + s_.size(), v);
        // fast_float also reads words such as inf and nan without an error, so the finite test is
        // what turns them away.
        if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
        i_ = static_cast<std::size_t>(r.ptr - s_.data());
        return v;
    }
    // The first character picks the kind, and a number is the last resort, so any unknown word
    // fails there. Lists of objects are read only when `outer` is true, and those objects are read
    // with it false, so the nesting cannot go deeper than the cards.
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
            // An empty list is of kind List whatever its key, so objects() gives null for
            // "cards":[] and the record is read as one without cards.
            if (eat(']')) return v;
            skip();
            if (outer && i_ < s_.size() && s_[i_] == '{') {
                v.kind = Value::Kind::Objects;
                do {
                    auto o = object(false);
                    // The size is tested before the push, so kMostObjects objects fit and one more
                    // fails the line.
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
            // substr cuts short at the end of the text and throws only for a start beyond it,
            // which `i_` never reaches. Nothing checks what follows the word: for truex the x is
            // left over, and the caller fails on it.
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

// Copies the number out, so the result does not depend on the parsed object; a null becomes an
// empty optional.
std::optional<double> number_of(const Fields& f, const char* key) {
    const double* v = f.number(key);
    return v ? std::optional<double>(*v) : std::nullopt;
}

std::optional<std::vector<double>> list_of(const Fields& f, const char* key) {
    const std::vector<double>* v = f.list(key);
    return v ? std::optional<std::vector<double>>(*v) : std::nullopt;
}

}  // namespace

// Only broken syntax is refused here. A field that is missing or of the wrong kind is left empty,
// and checked_record decides on the whole; keys not asked for below are passed over.
std::optional<GameRecord> old_parse_record(std::string_view line) {
    const auto obj = Reader(line).line();
    if (!obj) return std::nullopt;
    RecordFields f;
    f.seq = number_of(*obj, "seq");
    f.unix_time = number_of(*obj, "unix_time");
    f.denom = number_of(*obj, "denom");
    f.bet = number_of(*obj, "bet");
    f.hits = number_of(*obj, "hits");
    f.multiplier = number_of(*obj, "multiplier");
    f.paid = number_of(*obj, "paid");
    f.money_before = number_of(*obj, "money_before");
    f.top_up = number_of(*obj, "top_up");
    f.money_after = number_of(*obj, "money_after");
    f.marked = list_of(*obj, "marked");
    f.drawn = list_of(*obj, "drawn");
    if (const bool* cut = obj->flag("interrupted")) f.interrupted = *cut;
    if (const std::vector<Fields>* cards = obj->objects("cards")) {
        // Makes the list present before it is filled, which sets a game of cards apart from one
        // without. A card's own missing fields stay empty in the same way.
        f.cards.emplace();
        for (const Fields& c : *cards)
            f.cards->push_back({list_of(c, "marked"), number_of(c, "spots"), number_of(c, "hits"),
                                number_of(c, "multiplier"), number_of(c, "paid")});
    }
    return checked_record(f);
}

}  // namespace ardessa::bench
