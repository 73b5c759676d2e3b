// The multi-card screen's texts, drawn every frame from the state alone: the
// paytable of the card being marked, with the row it reached; the prompt;
// the bet on each card and the stake of them all; the meter and the win, the
// sum of every card's pay.
#pragma once

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"
#include "screens/game/celebration.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// `draws_off`: the system gave no random source (see Game::draws_off).
void draw_multi_card_panel(DrawList& draw, const GameState& s, bool draws_off);
// The panel in words: the pays of the card on the board each saying whose
// they are ("5 hits: card 3 pays 15"), the rest as drawn.
void describe_multi_card_panel(AccessSheet& sheet, const GameState& s, bool draws_off);

// The show of a game of cards: the header of the card that paid most, and
// the numbers hit on every card that paid.
ShowPlaces cards_show_places(const GameState& s);

}  // namespace ardessa
