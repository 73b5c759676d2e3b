#include "records/record_text.hpp"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/real_text.hpp"

namespace ardessa {
namespace {

using Json = nlohmann::ordered_json;

// The most items of a list: the cards of a game and its numbers are far
// fewer, and a line holding more is none of ours.
constexpr std::size_t kMostItems = 100;

// Where a value of the line goes: a field of the record or of a card, of
// the kind that field must be, or nowhere (a key the game does not read,
// such as "time", which may hold a number, text, true or false, or a list).
struct Slot {
    enum class Kind { Other, Number, Flag, Numbers, Cards } kind = Kind::Other;
    std::optional<double>* number = nullptr;
    std::optional<bool>* flag = nullptr;
    std::optional<std::vector<double>>* numbers = nullptr;
    std::optional<std::vector<CardFields>>* cards = nullptr;
};

Slot number_slot(std::optional<double>& v) { return {Slot::Kind::Number, &v}; }
Slot numbers_slot(std::optional<std::vector<double>>& v) { return {Slot::Kind::Numbers, nullptr, nullptr, &v}; }

Slot record_slot(RecordFields& f, const std::string& key) {
    if (key == "seq") return number_slot(f.seq);
    if (key == "unix_time") return number_slot(f.unix_time);
    if (key == "denom") return number_slot(f.denom);
    if (key == "bet") return number_slot(f.bet);
    if (key == "hits") return number_slot(f.hits);
    if (key == "multiplier") return number_slot(f.multiplier);
    if (key == "paid") return number_slot(f.paid);
    if (key == "money_before") return number_slot(f.money_before);
    if (key == "top_up") return number_slot(f.top_up);
    if (key == "money_after") return number_slot(f.money_after);
    if (key == "marked") return numbers_slot(f.marked);
    if (key == "drawn") return numbers_slot(f.drawn);
    if (key == "interrupted") return {Slot::Kind::Flag, nullptr, &f.interrupted};
    if (key == "cards") return {Slot::Kind::Cards, nullptr, nullptr, nullptr, &f.cards};
    return {};
}

Slot card_slot(CardFields& c, const std::string& key) {
    if (key == "marked") return numbers_slot(c.marked);
    if (key == "spots") return number_slot(c.spots);
    if (key == "hits") return number_slot(c.hits);
    if (key == "multiplier") return number_slot(c.multiplier);
    if (key == "paid") return number_slot(c.paid);
    return {};
}

// nlohmann-json's SAX events, taken into the record's fields as they come:
// the record is an object whose values are numbers, text, true or false,
// lists of numbers, or lists of objects of those (the cards), and nothing
// deeper; the first event past that shape ends the reading.
class FieldsReader {
public:
    RecordFields fields;

    bool null() { return false; }
    bool boolean(bool b) {
        const Slot& s = slot();
        if (depth_ == kInRecord && s.kind == Slot::Kind::Flag) {
            *s.flag = b;
            return true;
        }
        return (depth_ == kInRecord || depth_ == kInCard) && s.kind == Slot::Kind::Other;
    }
    bool number_integer(Json::number_integer_t v) { return number(static_cast<double>(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return number(static_cast<double>(v)); }
    // The library has checked the text is a JSON number and finite; its
    // value is read again as the game has always read it, the same on every
    // system whatever its strtod.
    bool number_float(Json::number_float_t, const std::string& text) {
        double v = 0;
        const char* end = text.data() + text.size();
        const auto r = fast_float::from_chars(text.data(), end, v);
        return r.ec == std::errc() && r.ptr == end && std::isfinite(v) && number(v);
    }
    bool string(std::string&) { return (depth_ == kInRecord || depth_ == kInCard) && slot().kind == Slot::Kind::Other; }
    bool binary(Json::binary_t&) { return false; }

    bool start_object(std::size_t) {
        if (depth_ == kOutside) {
            depth_ = kInRecord;
            return true;
        }
        // A card, in the record's list of them (or in a list under a key the game does not read).
        if (depth_ != kInList || list_ == List::Numbers || ++items_ > kMostItems) return false;
        if (slot_.kind == Slot::Kind::Cards)
            card_ = &slot_.cards->value().emplace_back();
        else if (slot_.kind == Slot::Kind::Other)
            card_ = &(other_card_ = CardFields{});
        else
            return false;
        list_ = List::Objects;
        card_keys_.clear();
        depth_ = kInCard;
        return true;
    }
    bool key(std::string& k) {
        std::vector<std::string>& seen = depth_ == kInRecord ? record_keys_ : card_keys_;
        if (std::find(seen.begin(), seen.end(), k) != seen.end()) return false;  // a key twice
        seen.push_back(k);
        if (depth_ == kInRecord)
            slot_ = record_slot(fields, k);
        else
            card_slot_ = card_slot(*card_, k);
        return true;
    }
    bool end_object() {
        depth_ = depth_ == kInCard ? kInList : kDone;
        return true;
    }
    bool start_array(std::size_t) {
        Slot& s = slot();
        if ((depth_ != kInRecord && depth_ != kInCard) || s.kind == Slot::Kind::Number || s.kind == Slot::Kind::Flag)
            return false;
        if (s.kind == Slot::Kind::Numbers) s.numbers->emplace();
        if (s.kind == Slot::Kind::Cards) s.cards->emplace();
        if (depth_ == kInRecord) {
            list_ = List::Empty;
            items_ = 0;
            depth_ = kInList;
        } else {
            card_items_ = 0;
            depth_ = kInCardList;
        }
        return true;
    }
    bool end_array() {
        depth_ = depth_ == kInCardList ? kInCard : kInRecord;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // How deep the reading is: the record, a list of it, a card of that
    // list, a list of the card; then done.
    enum Depth { kOutside, kInRecord, kInList, kInCard, kInCardList, kDone };
    // A list of the record holds numbers or objects, never both.
    enum class List { Empty, Numbers, Objects };

    Slot& slot() { return depth_ == kInCard || depth_ == kInCardList ? card_slot_ : slot_; }

    bool number(double v) {
        v += 0.0;  // -0 is 0 (the library reads "-0" as the whole number 0, "-0.0" as the double)
        switch (depth_) {
            case kInRecord:
            case kInCard: {
                const Slot& s = slot();
                if (s.kind == Slot::Kind::Number) *s.number = v;
                return s.kind == Slot::Kind::Number || s.kind == Slot::Kind::Other;
            }
            case kInList:
                if (list_ == List::Objects || slot_.kind == Slot::Kind::Cards || ++items_ > kMostItems) return false;
                list_ = List::Numbers;
                if (slot_.kind == Slot::Kind::Numbers) slot_.numbers->value().push_back(v);
                return true;
            case kInCardList:
                if (++card_items_ > kMostItems) return false;
                if (card_slot_.kind == Slot::Kind::Numbers) card_slot_.numbers->value().push_back(v);
                return true;
            default:
                return false;
        }
    }

    Depth depth_ = kOutside;
    Slot slot_;       // the record's key being read
    Slot card_slot_;  // the card's key being read
    List list_ = List::Empty;
    std::size_t items_ = 0, card_items_ = 0;
    CardFields* card_ = nullptr;
    CardFields other_card_;  // an object in a list the game does not read
    std::vector<std::string> record_keys_, card_keys_;
};

}  // namespace

std::string record_json(const GameRecord& r) {
    Json j = Json::object();
    if (r.seq > 0) j["seq"] = r.seq;
    j["time"] = utc_text(r.time);
    j["unix_time"] = r.time;
    if (r.interrupted) j["interrupted"] = true;
    j["denom"] = r.denom;
    j["bet"] = r.bet;
    const std::vector<int> drawn(r.drawn.begin(), r.drawn.begin() + std::clamp(r.balls, 0, kBalls));
    if (r.cards.empty()) {
        j["spots"] = r.marked.size();
        j["marked"] = r.marked;
        j["drawn"] = drawn;
        j["hits"] = r.hits;
        j["multiplier"] = r.multiplier;
        j["paid"] = r.paid;
    } else {
        Json& cards = j["cards"] = Json::array();
        for (const CardRecord& c : r.cards)
            cards.push_back({{"marked", c.marked},
                             {"spots", c.marked.size()},
                             {"hits", c.hits},
                             {"multiplier", c.multiplier},
                             {"paid", c.paid}});
        j["drawn"] = drawn;
    }
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The money last, in the layout the save file has always had: the
    // shortest digits that read back, fixed or with an exponent, whichever is
    // shorter ("500", "512.19", "1e+05"), where the library would write
    // "500.0" and "100000.0", and its digits are not always the shortest.
    s.pop_back();
    s += ",\"money_before\":" + real_text(r.money_before);
    s += ",\"top_up\":" + real_text(r.top_up);
    s += ",\"money_after\":" + real_text(r.money_after);
    return s + "}";
}

std::optional<RecordFields> record_fields(std::string_view line) {
    FieldsReader reader;
    if (!Json::sax_parse(line.begin(), line.end(), &reader)) return std::nullopt;
    return std::move(reader.fields);
}

std::optional<GameRecord> parse_record(std::string_view line) {
    const std::optional<RecordFields> fields = record_fields(line);
    return fields ? checked_record(*fields) : std::nullopt;
}

std::vector<GameRecord> read_records(const LineLog& log) {
    std::vector<GameRecord> out;
    for (const std::string& line : log.lines())
        if (auto r = parse_record(line)) out.push_back(std::move(*r));
    return out;
}

}  // namespace ardessa
