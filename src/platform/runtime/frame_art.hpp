// What a frame's draw list asks of the art, the same for every front end:
// the images it shows, its background, and the bars beside the letterboxed
// canvas, which take the tone of the background along the edges they meet,
// dimmed, so that the picture seems to go on into them (black where a
// screen has no whole-canvas background).
#pragma once

#include <vector>

#include "platform/runtime/art.hpp"
#include "platform/runtime/draw_list.hpp"

namespace ardessa {

// The list's sprites the commands draw, each once, in the order drawn;
// names the list lacks are left out.
std::vector<const SpriteInfo*> sprites_drawn(const ArtList& art, const std::vector<DrawCommand>& commands);

// How much of the background's tone the bars keep.
inline constexpr double kBarShade = 0.5;

// A frame's background: its first command, when that is a sprite of the
// list placed with its top-left corner on the canvas's; null otherwise.
const SpriteInfo* background_sprite(const ArtList& art, const std::vector<DrawCommand>& commands);

// The bars' colour (opaque) for a background edge of this tone.
Color bar_tone(Color edge);

}  // namespace ardessa
