// Fuzzes the reader of the record's lines with arbitrary bytes: it never
// crashes, a line whose game is read also reads as fields, the game read is
// one the game could have played (its bet, cards, balls and money in range),
// and written out again it reads back as the same game, in the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "play/betting.hpp"
#include "records/record_text.hpp"
#include "state/card.hpp"
#include "state/money.hpp"

namespace ardessa::fuzz {
namespace {

void check_line(std::string_view line) {
    const std::optional<RecordFields> fields = record_fields(line);
    const std::optional<GameRecord> r = parse_record(line);
    if (!r) return;
    FUZZ_CHECK(fields.has_value(), "a game read from a line that gives no fields");
    FUZZ_CHECK(r->bet >= 1 && r->bet <= kMaxBet, "a bet the game has not");
    FUZZ_CHECK(is_denomination(r->denom), "a denomination the game has not");
    FUZZ_CHECK(r->balls >= 0 && r->balls <= kBalls && (r->interrupted || r->balls == kBalls), "a draw of other balls");
    FUZZ_CHECK(r->cards.size() <= static_cast<std::size_t>(kMaxCards), "more cards than a game deals");
    FUZZ_CHECK(r->cards.empty() != r->marked.empty(), "a game both classic and of cards, or neither");
    FUZZ_CHECK(r->money_before >= 0 && r->money_after >= 0 && exact_in_cents(r->money_before) &&
                   exact_in_cents(r->money_after),
               "money no game can reach");
    const std::string text = record_json(*r);
    FUZZ_CHECK(text.find('\n') == std::string::npos, "a written record of more than a line");
    const std::optional<GameRecord> back = parse_record(text);
    FUZZ_CHECK(back.has_value(), "a written record that does not read back");
    FUZZ_CHECK(*back == *r, "a written record that reads back as another game: " + text);
    FUZZ_CHECK(record_json(*back) == text, "a record written again in another text: " + text);
}

}  // namespace
}  // namespace ardessa::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ardessa::fuzz::keep_report_channel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ardessa::fuzz::check_line(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
