// How each card of several looks, wherever it is drawn: its colour and shape,
// as the board's marker, the small card's mark and its selector. Four
// colours apart for every common kind of colour blindness (orange, sky blue,
// reddish purple, bluish green) and five shapes (circle, square, diamond,
// triangle, star) make twenty looks: two cards of one colour differ in shape,
// and cards 1 to 4 are the orange circle, the sky-blue square, the purple
// diamond and the green triangle.
#pragma once

#include <string>

#include "assets/catalog.hpp"
#include "platform/runtime/draw_list.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// The look of card `i` (0 for the first), 1 to kCardLooks: more cards than
// looks take them again in turn.
inline int card_look(int i) { return i % kCardLooks + 1; }

// The sprites of card `i`: the marker over its marked tiles on the board,
// its mark on a small card. Its selector's name and sprite.
inline std::string card_marker_sprite(int i) { return "CardMark" + std::to_string(card_look(i)); }
inline std::string card_dot_sprite(int i) { return "CardDot" + std::to_string(card_look(i)); }
inline std::string card_tab_name(int i) { return "CardTab" + std::to_string(i + 1); }

// The colour of card `i`'s texts.
Color card_color(int i);

// The marker over the board's marked tiles: the classic one, or the colour
// and shape of the card on the board.
inline std::string marker_sprite(const GameState& s) {
    return s.cards.size() > 1 ? card_marker_sprite(s.card) : std::string("Wheel");
}

}  // namespace ardessa
