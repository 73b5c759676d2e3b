// The record's text: written byte for byte as it has always been, read back
// as written, and a line that is not one JSON object of the record's shape
// refused, where the library reads some texts otherwise than the reader the
// game had before it.
#include "records/record_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play/paytable.hpp"
#include "state/money.hpp"
#include "support/sample_record.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;

// Twenty cards of two marks, one of them drawn: each card pays nothing.
GameRecord twenty_cards() {
    GameRecord r;
    r.seq = 120;
    r.time = 1798070000;
    r.denom = 25;
    r.bet = 1;
    for (int i = 0; i < kBalls; ++i) r.drawn[static_cast<std::size_t>(i)] = i + 1;
    for (int k = 0; k < 20; ++k) r.cards.push_back({{k + 1, 41 + k}, 1, 0, 0});
    r.money_before = 100000;
    r.money_after = 99995;
    return r;
}

const char* kClassicLine =
    "{\"seq\":42,\"time\":\"2026-12-23T23:53:20Z\",\"unix_time\":1798070000,\"denom\":5,\"bet\":3,\"spots\":5,"
    "\"marked\":[4,17,33,60,80],\"drawn\":[80,2,3,17,5,6,7,8,9,10,11,12,13,14,15,16,18,19,20,21],\"hits\":2,"
    "\"multiplier\":0,\"paid\":0,\"money_before\":12.34,\"top_up\":500,\"money_after\":512.19}";

std::string edited(std::string s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(RecordText, EveryLineOfTheReplayCasesReadsBackAndIsWrittenAgainByteForByte) {
    int lines = 0, of_cards = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ARDESSA_SOURCE_DIR) / "tests/replay/expected")) {
        std::ifstream in(entry.path() / "history.jsonl", std::ios::binary);
        for (std::string line; std::getline(in, line); ++lines) {
            SCOPED_TRACE(entry.path().filename().string() + ": " + line);
            const auto r = parse_record(line);
            if (!r) {
                // The recall's case starts from a record with damaged lines, which the game keeps.
                EXPECT_EQ(entry.path().filename(), "recall");
                continue;
            }
            EXPECT_EQ(record_json(*r), line);
            of_cards += r->cards.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(lines, 20);
    EXPECT_GT(of_cards, 0);  // the four-card case's
}

TEST(RecordText, TheWritingIsTheRecordsLayoutToTheByte) {
    EXPECT_EQ(record_json(test::sample_record()), kClassicLine);
    GameRecord unnumbered = test::sample_record();
    unnumbered.seq = 0;
    EXPECT_EQ(record_json(unnumbered), edited(kClassicLine, "\"seq\":42,", ""));

    // Twenty cards, money with an exponent where that is shorter, and a game cut off.
    GameRecord cards = twenty_cards();
    std::string text =
        "{\"seq\":120,\"time\":\"2026-12-23T23:53:20Z\",\"unix_time\":1798070000,\"denom\":25,\"bet\":1,\"cards\":[";
    for (int k = 0; k < 20; ++k)
        text += (k ? ",{\"marked\":[" : "{\"marked\":[") + std::to_string(k + 1) + "," + std::to_string(41 + k) +
                "],\"spots\":2,\"hits\":1,\"multiplier\":0,\"paid\":0}";
    text += "],\"drawn\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20],";
    EXPECT_EQ(record_json(cards), text + "\"money_before\":1e+05,\"top_up\":0,\"money_after\":99995}");
    EXPECT_EQ(parse_record(record_json(cards)), cards);

    GameRecord cut = cards;
    cut.seq = 100;
    cut.interrupted = true;
    cut.balls = 2;
    for (std::size_t i = 2; i < cut.drawn.size(); ++i) cut.drawn[i] = 0;
    for (std::size_t k = 2; k < cut.cards.size(); ++k) cut.cards[k].hits = 0;
    const std::string cut_text = record_json(cut);
    EXPECT_EQ(
        cut_text.rfind("{\"seq\":100,\"time\":\"2026-12-23T23:53:20Z\",\"unix_time\":1798070000,\"interrupted\":true,"
                       "\"denom\":25,\"bet\":1,\"cards\":[{\"marked\":[1,41],\"spots\":2,\"hits\":1,",
                       0),
        0U)
        << cut_text;
    EXPECT_NE(cut_text.find("],\"drawn\":[1,2],\"money_before\":1e+05,"), std::string::npos) << cut_text;
    EXPECT_EQ(parse_record(cut_text), cut);
}

// What the game never writes and a damaged file may hold: each refused,
// as by the reader before.
TEST(RecordText, ALineNotOfTheRecordsShapeIsRefused) {
    ASSERT_TRUE(parse_record(kClassicLine));
    const std::string good = kClassicLine;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string hundred_and_one = "1";
    for (int i = 0; i < 100; ++i) hundred_and_one += ",1";
    const std::string cases[] = {
        "",
        "null",
        "42",
        "[" + good + "]",
        good + good,
        good + "x",
        edited(good, "\"bet\":3,", "\"bet\":3,\"bet\":3,"),  // a key twice
        edited(good, "\"bet\":3", "\"bet\":null"),           // a field of another kind
        edited(good, "\"bet\":3", "\"bet\":\"3\""),
        edited(good, "\"bet\":3", "\"bet\":[3]"),
        edited(good, "\"bet\":3", "\"bet\":true"),
        edited(good, "\"hits\":2", "\"hits\":{\"n\":2}"),
        edited(good, "[80,2,", "[80,\"2\","),              // text among the numbers drawn
        edited(good, "[80,2,", "[80,[2],"),                // a list in a list
        edited(good, "[80,2,", "[80,{},"),                 // an object among numbers
        edited(good, "\"spots\":5", "\"spots\":" + deep),  // nesting past any record's
        edited(good, "\"spots\":5", "\"x\":{\"y\":{\"z\":1}}"),
        edited(good, "\"spots\":5", "\"x\":[" + hundred_and_one + "]"),    // more items than any record's list
        edited(good, "\"money_before\":12.34", "\"money_before\":1e999"),  // past a double
        edited(good, "\"money_before\":12.34", "\"money_before\":NaN"),
        edited(good, "\"money_before\":12.34", "\"money_before\":Infinity"),
        edited(good, "\"bet\":3", "\"bet\":+3"),
        edited(good, "\"bet\":3", "\"bet\":0x3"),
        edited(good, "2026-12-23", "2026\x01-12-23"),  // a control byte in text
        edited(good, "\"time\"", "'time'"),
        edited(good, "}", ",}"),
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line.substr(0, 200));
        EXPECT_FALSE(record_fields(line).has_value());
        EXPECT_FALSE(parse_record(line).has_value());
    }
    // Numbers past int64 are numbers, and no game's.
    for (const std::string& line : {edited(good, "\"unix_time\":1798070000", "\"unix_time\":99999999999999999999"),
                                    edited(good, "\"seq\":42", "\"seq\":9223372036854775808")}) {
        EXPECT_TRUE(record_fields(line).has_value()) << line;
        EXPECT_FALSE(parse_record(line).has_value()) << line;
    }
    // A line cut short anywhere (a torn last write): never a record.
    for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(parse_record(good.substr(0, n))) << n;
}

// Where nlohmann-json reads otherwise than the hand-written reader the game
// had: each case and what the record now makes of it.
TEST(RecordText, WhereTheLibraryReadsOtherwiseTheRecordIsAsThisTableSays) {
    const std::string good = kClassicLine;
    const GameRecord r = test::sample_record();
    GameRecord at_zero = r;
    at_zero.time = 0;
    GameRecord ten = r;
    ten.bet = 10;
    ten.money_after = from_cents(to_cents(12.34) + 50000 - 50);
    const std::string ten_text = edited(edited(good, "\"bet\":3", "\"bet\":10"), "512.19", "511.84");
    struct Case {
        const char* what;
        std::string line;
        std::optional<GameRecord> read;
    };
    const Case cases[] = {
        // As before: a number is its value, whatever its text.
        {"a whole number with an exponent", edited(ten_text, "\"bet\":10", "\"bet\":1e1"), ten},
        {"a whole number with a point", edited(ten_text, "\"bet\":10", "\"bet\":10.0"), ten},
        {"1e2 for a bet of ten at most", edited(ten_text, "\"bet\":10", "\"bet\":1e2"), std::nullopt},
        {"-0 for a whole number", edited(good, "\"unix_time\":1798070000", "\"unix_time\":-0"), at_zero},
        {"a key with an escape", edited(good, "\"bet\"", "\"b\\u0065t\""), r},
        {"a key twice, once escaped", edited(good, "\"bet\":3,", "\"bet\":3,\"b\\u0065t\":3,"), std::nullopt},
        {"spaces and tabs between the tokens", edited(good, "\"bet\":3,", " \"bet\" :\t3 , "), r},
        // Now read: JSON the old reader refused.
        {"an escape in a text the game does not read", edited(good, "2026-12", "2026\\u002d12"), r},
        {"a carriage return between the tokens", edited(good, "\"bet\":3,", "\"bet\":3,\r"), r},
        {"a byte order mark before the object", "\xEF\xBB\xBF" + good, r},
        // Now refused: what is not JSON, which the old reader took.
        {"a number with a leading zero", edited(good, "\"bet\":3", "\"bet\":03"), std::nullopt},
        {"a number ending in its point", edited(good, "\"bet\":3", "\"bet\":3."), std::nullopt},
        {"a number beginning with its point", edited(good, "12.34", ".1234e2"), std::nullopt},
        {"text that is not UTF-8", edited(good, "2026-12", "2026\xFF-12"), std::nullopt},
        {"a surrogate half", edited(good, "2026-12", "2026\xED\xA0\x80-12"), std::nullopt},
        // Now refused: a field of another kind, where the old reader took
        // a record without it, or passed over it.
        {"a game number as text", edited(good, "\"seq\":42", "\"seq\":\"42\""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse_record(c.line), c.read) << c.line;
    }
    // "-0" reads as 0, whatever its text: written again, it is "0".
    GameRecord free_game = r;
    free_game.top_up = 0;
    free_game.money_after = from_cents(to_cents(12.34) - 15);
    for (const char* zero : {"-0", "-0.0", "-0e5"}) {
        const std::string minus_zero =
            edited(record_json(free_game), "\"top_up\":0", std::string("\"top_up\":") + zero);
        const auto back = parse_record(minus_zero);
        ASSERT_TRUE(back.has_value()) << minus_zero;
        EXPECT_EQ(record_json(*back), record_json(free_game));
    }

    const std::string cards = record_json(twenty_cards());
    ASSERT_TRUE(parse_record(cards));
    EXPECT_FALSE(parse_record(edited(cards, "\"cards\"", "\"hits\":\"x\",\"cards\"")));
    EXPECT_TRUE(
        parse_record(edited(cards, "\"cards\"", "\"hits\":7,\"cards\"")));  // a number the cards' game does not read
}

// The fields a line gives are plain values: every one the game reads, and
// nothing of the keys it does not.
TEST(RecordText, TheFieldsOfALineAreItsValuesOfTheirKinds) {
    const auto f =
        record_fields(edited(kClassicLine, "\"spots\":5", "\"spots\":5,\"note\":[{\"a\":\"b\"},{}],\"x\":[]"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->seq, 42);
    EXPECT_EQ(f->unix_time, 1798070000);
    EXPECT_EQ(f->bet, 3);
    EXPECT_EQ(f->marked, (std::vector<double>{4, 17, 33, 60, 80}));
    EXPECT_EQ(f->drawn->size(), 20U);
    EXPECT_EQ(f->money_before, 12.34);
    EXPECT_FALSE(f->interrupted.has_value());
    EXPECT_FALSE(f->cards.has_value());
    const auto c = record_fields(record_json(twenty_cards()));
    ASSERT_TRUE(c.has_value() && c->cards.has_value());
    ASSERT_EQ(c->cards->size(), 20U);
    EXPECT_EQ(c->cards->back().marked, (std::vector<double>{20, 60}));
    EXPECT_EQ(c->cards->back().spots, 2);
    EXPECT_FALSE(c->marked.has_value());
    // Twenty-one cards are more than a game deals: the line reads, the record is refused.
    GameRecord more = twenty_cards();
    more.cards.push_back({{21, 61}, 1, 0, 0});
    more.money_after = 100000 - 21 * 0.25;
    ASSERT_TRUE(record_fields(record_json(more)).has_value());
    EXPECT_FALSE(parse_record(record_json(more)).has_value());
}

TEST(RecordText, TheGamesOfALogAreItsGoodLinesInOrder) {
    MemoryLineLog log;
    GameRecord second = test::sample_record();
    second.seq = 43;
    log.append(record_json(test::sample_record()));
    log.append("{\"bet\":\x01garbage");
    log.append(record_json(second));
    log.append(record_json(second).substr(1));
    EXPECT_EQ(read_records(log), (std::vector<GameRecord>{test::sample_record(), second}));
}

}  // namespace
}  // namespace ardessa
