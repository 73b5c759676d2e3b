// The multi-card screen's cards between visits and launches: the text of
// their file beside the save, read back strictly, and the rules that deal
// them again and take them from the screen.
//
// The file, as we write it (LF endings; read with CRLF too):
//
//     # ...comment lines...
//     [cards]
//     bet = 3
//     card1 = 4 17 33 60 80
//     card2 =
//
// One [cards] section; `bet` a whole number from 1 to kMaxBet; `card1` to
// `card20` each at most once, its marks whole numbers from 1 to 80, none
// twice and ten at most (a card absent is empty). Blank lines and lines
// starting with '#' or ';' are ignored; anything else makes the whole file
// unusable, as do bytes no text holds and a size past kKeptCardsLargest.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.hpp"
#include "state/kept_cards.hpp"

namespace ardessa {

// The file's name in the data folder, and the size past which it is not ours.
inline constexpr const char* kKeptCardsFile = "cards.ini";
inline constexpr std::size_t kKeptCardsLargest = 4096;

// The file's text: every card kept (empty cards at the end are never kept:
// what is read and what is taken from the screen ends with a marked card).
std::string kept_cards_text(const KeptCards& kept);

// The cards a file's text holds; nullopt, with `why` said for the log, for
// one that is damaged or absurd.
std::optional<KeptCards> parse_kept_cards(std::string_view text, std::string& why);

// What the screen holds now, over what was kept before: its bet (but for
// none, as leaving the screen leaves it) and the marks of every card dealt;
// kept cards past those dealt stay as they were.
KeptCards kept_cards_of(const GameState& s, const KeptCards& before);

// Entering the multi-card screen, after the entry reset: `count` cards
// dealt (as deal_cards does), marked as kept, with the kept bet on each,
// the first on the board.
void deal_kept_cards(GameState& s, int count, const KeptCards& kept);

}  // namespace ardessa
