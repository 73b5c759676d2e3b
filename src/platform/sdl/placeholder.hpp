// What stands in for art that could not be loaded: a magenta outline of the
// size the art would have, with a number drawn in strokes (no font needed,
// since the fonts may be missing too).
#pragma once

#include <SDL.h>

namespace ardessa {

inline constexpr SDL_Color kPlaceholderColor{255, 0, 255, 255};

// An outlined box in logical coordinates, with `number` in its top-left
// corner when it is not negative.
void draw_placeholder(SDL_Renderer* renderer, const SDL_FRect& box, int number);

}  // namespace ardessa
