// The record's hand-written reader of before, for measuring against (see its source).
#pragma once

#include <optional>
#include <string_view>

#include "play/game_record.hpp"

namespace ardessa::bench {

std::optional<GameRecord> old_parse_record(std::string_view line);

}  // namespace ardessa::bench
