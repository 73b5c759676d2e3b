// The record of games as text (history.jsonl): one JSON object a line,
// read and written here with nlohmann-json and nowhere else. What a line
// means, and whether it holds a game that could have been played, is
// play/game_record's: this reads its fields and hands them over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.hpp"
#include "play/game_record.hpp"

namespace ardessa {

// One line of JSON, its keys in the order they have always been written.
// Money is written in the shortest text that reads back exactly; the time
// also as text ("2026-12-23T21:04:05Z").
std::string record_json(const GameRecord& r);

// The fields a line holds, each of the kind it must be; nullopt for a line
// that is not one JSON object of the record's shape: not JSON (cut short,
// not UTF-8, a number past a double's range), a key twice in an object, a
// field of another kind (a number as text, null), a value nested deeper
// than a list of cards, or a list of more than 100 items.
std::optional<RecordFields> record_fields(std::string_view line);

// The game a line holds; nullopt for a damaged line (record_fields or
// checked_record refuses it).
std::optional<GameRecord> parse_record(std::string_view line);

// The games a record of lines holds, the oldest first; damaged lines are left out.
std::vector<GameRecord> read_records(const LineLog& log);

}  // namespace ardessa
