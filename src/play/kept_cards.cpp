/*
 * Turns the kept cards into the text of an ini file and back, and moves them to and from the game
 * state. Reading goes line by line and gives up at the first fault, so a caller gets either a
 * whole set of cards or none, with the reason in `why`. Both ways of building a set, from text and
 * from the screen, end by cutting the empty cards off its tail, so equal sets compare and print
 * alike.
 */
#include "play/kept_cards.hpp"

#include <algorithm>
#include <charconv>

#include "play/betting.hpp"
#include "play/cards.hpp"

namespace ardessa {
namespace {

constexpr std::string_view kSection = "cards";

// Empty cards at the end are no part of what is kept: a file that lists
// them and one that does not keep the same cards.
void drop_empty_tail(KeptCards& k) {
    while (!k.cards.empty() && k.cards.back().spots == 0) k.cards.pop_back();
}

// Strips spaces and tabs only; the result is a view into the caller's text and lives no longer
// than that does.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A whole number in plain digits, nothing else.
std::optional<int> whole(std::string_view s) {
    // At most four characters, so the value cannot overflow an int; "0017" reads as 17, "00017" is
    // refused.
    if (s.empty() || s.size() > 4) return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text, so "12x" fails; the sign test is needed because
    // from_chars accepts a leading minus.
    if (ec != std::errc() || end != s.data() + s.size() || s.front() == '-' || s.front() == '+') return std::nullopt;
    return v;
}

// Card n's marks from "4 17 33"; false with `why` for anything else.
bool read_marks(std::string_view value, int n, Card& card, std::string& why) {
    const std::string name = "card" + std::to_string(n);
    // Trimming before each search puts a non-blank character first, so `word` is never empty and
    // each turn shortens `value`.
    while (!(value = trimmed(value)).empty()) {
        const std::size_t cut = value.find_first_of(" \t");
        const std::string_view word = value.substr(0, cut);
        value = cut == std::string_view::npos ? std::string_view() : value.substr(cut);
        const std::optional<int> k = whole(word);
        if (!k || *k < 1 || *k > kNumbers) {
            why = name + " marks " + std::string(word) + ", not a number from 1 to " + std::to_string(kNumbers);
            return false;
        }
        // Tested before the limit of marks, so a repeat after ten marks is reported as a repeat.
        if (card.holds(*k)) {
            why = name + " marks " + std::to_string(*k) + " twice";
            return false;
        }
        if (card.spots == kMaxSpots) {
            why = name + " marks more than " + std::to_string(kMaxSpots) + " numbers";
            return false;
        }
        // Mark and count change together: `spots` must equal the number of marks set, since an
        // empty card is told by its `spots` of 0.
        card.marks[static_cast<std::size_t>(*k)] = 1;
        ++card.spots;
    }
    return true;
}

// The card a key names ("card7": 7), or 0 for a key that names none.
int card_key(std::string_view key) {
    // Refusing a leading zero leaves each card one spelling ("card7", not "card07") and frees 0 to
    // mean no card. A number too high, such as 21, is still returned, for the caller to report.
    if (key.substr(0, 4) != "card" || key.size() == 4 || key[4] == '0') return 0;
    const std::optional<int> n = whole(key.substr(4));
    return n.value_or(0);
}

}  // namespace

std::string kept_cards_text(const KeptCards& kept) {
    std::string out =
        "# The multi-card screen's cards as they were last left: the bet on each\n"
        "# card, in credits, and the numbers marked on each card.\n"
        "[cards]\n"
        "bet = " +
        std::to_string(kept.bet) + "\n";
    // An empty card between marked ones is written too, as a key with no numbers.
    for (std::size_t i = 0; i < kept.cards.size(); ++i) {
        out += "card" + std::to_string(i + 1) + " =";
        for (const int k : marked_numbers(kept.cards[i])) out += " " + std::to_string(k);
        out += "\n";
    }
    return out;
}

std::optional<KeptCards> parse_kept_cards(std::string_view text, std::string& why) {
    if (text.size() > kKeptCardsLargest) {
        why = "larger than " + std::to_string(kKeptCardsLargest) + " bytes";
        return std::nullopt;
    }
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, since a plain char may be negative from 0x80 up; those bytes pass,
        // and so the byte order mark gets through to be removed below.
        if ((u < 0x20 && c != '\n' && c != '\r' && c != '\t') || u == 0x7f) {
            why = "it holds bytes that are not text";
            return std::nullopt;
        }
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // an editor's byte order mark

    KeptCards kept;
    bool in_section = false, has_bet = false;
    // Indexed by card number, slot 0 unused. The size of `kept.cards` cannot show which keys were
    // seen, as card3 alone also creates cards 1 and 2.
    std::vector<bool> given(static_cast<std::size_t>(kMaxCards) + 1, false);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Must come before the trim, which does not remove a carriage return.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimmed(line);
        const std::string at = "line " + std::to_string(number) + ": ";
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            // A lone "[" fails the first test, so size() - 2 is never taken of a single character.
            if (line.back() != ']' || trimmed(line.substr(1, line.size() - 2)) != kSection) {
                why = at + "a section other than [cards]";
                return std::nullopt;
            }
            if (in_section) {
                why = at + "[cards] twice";
                return std::nullopt;
            }
            in_section = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            why = at + "neither a key nor a section";
            return std::nullopt;
        }
        if (!in_section) {
            why = at + "a key before [cards]";
            return std::nullopt;
        }
        const std::string_view key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "bet") {
            const std::optional<int> bet = whole(value);
            if (has_bet) {
                why = at + "bet twice";
                return std::nullopt;
            }
            if (!bet || *bet < 1 || *bet > kMaxBet) {
                why = at + "a bet that is not a whole number from 1 to " + std::to_string(kMaxBet);
                return std::nullopt;
            }
            kept.bet = *bet;
            has_bet = true;
            continue;
        }
        const int n = card_key(key);
        if (n < 1) {
            why = at + "an unknown key " + std::string(key.substr(0, 40));
            return std::nullopt;
        }
        // Checked before `given` is indexed, which has room only up to kMaxCards.
        if (n > kMaxCards) {
            why = at + "more than " + std::to_string(kMaxCards) + " cards";
            return std::nullopt;
        }
        if (given[static_cast<std::size_t>(n)]) {
            why = at + "card" + std::to_string(n) + " twice";
            return std::nullopt;
        }
        given[static_cast<std::size_t>(n)] = true;
        // Only ever grows: card5 read first makes five cards, and a later card2 fills its place
        // without cutting the list.
        if (static_cast<int>(kept.cards.size()) < n) kept.cards.resize(static_cast<std::size_t>(n));
        if (!read_marks(value, n, kept.cards[static_cast<std::size_t>(n - 1)], why)) {
            why = at + why;
            return std::nullopt;
        }
    }
    if (!has_bet) {
        why = "no bet in [cards]";
        return std::nullopt;
    }
    drop_empty_tail(kept);
    return kept;
}

KeptCards kept_cards_of(const GameState& s, const KeptCards& before) {
    KeptCards now = before;
    // A bet of 0 on the screen leaves the earlier kept bet standing.
    if (s.bet > 0) now.bet = s.bet;
    if (now.cards.size() < s.cards.size()) now.cards.resize(s.cards.size());
    for (std::size_t i = 0; i < s.cards.size(); ++i) {
        // Built afresh from marks and spots alone, so the results of the last game are not kept. A
        // card cleared on the screen overwrites its kept marks with none.
        Card c;
        c.marks = s.cards[i].marks;
        c.spots = s.cards[i].spots;
        now.cards[i] = c;
    }
    drop_empty_tail(now);
    return now;
}

void deal_kept_cards(GameState& s, int count, const KeptCards& kept) {
    deal_cards(s, count);
    // Stops at the shorter list: with 5 cards dealt and 8 kept, the last 3 are left out; with 8
    // dealt and 5 kept, the last 3 get no marks here.
    for (std::size_t i = 0; i < s.cards.size() && i < kept.cards.size(); ++i) {
        s.cards[i].marks = kept.cards[i].marks;
        s.cards[i].spots = kept.cards[i].spots;
    }
    s.bet = std::clamp(kept.bet, 0, kMaxBet);
    select_card(s, 0);
}

}  // namespace ardessa
