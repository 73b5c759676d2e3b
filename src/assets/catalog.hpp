// The game's asset catalogue: every sprite, sound and font the game names,
// with the logical geometry the game relies on. The forge draws images to
// these sizes (at twice the scale), the runtime is given bounding boxes from
// here, so a missing or replaced image never moves a touch area. The front
// ends are handed the same list by app/ (art_list()).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/art.hpp"

namespace ardessa {

// Image files hold their frames side by side, at this scale of the logical size.
inline constexpr int kAssetScale = 2;

// A tile of the board (Normal1 to Normal80), in logical pixels: the
// catalogue, the forge's drawing and the screens that draw over a tile.
inline constexpr int kTileWidth = 58;
inline constexpr int kTileHeight = 46;

// Every sprite, sound and font, with its file: what app/ hands the front ends.
const ArtList& art_list();

// Every sprite, in a stable order. Names are unique.
std::span<const SpriteInfo> all_sprites();

// The looks a card of several can take (a colour and a shape each): its
// marker CardMark1.., its small card's mark CardDot1.. and its small card
// CardTab1.., one for each card the multi-card screen deals.
inline constexpr int kCardLooks = 20;
// The colour (0 to 3) and the shape (0 to 4) of look `look` (1 to
// kCardLooks): every pair once, so two looks of one colour differ in shape.
constexpr int look_colour(int look) { return (look - 1) % 4; }
constexpr int look_shape(int look) { return ((look - 1) % 4 + (look - 1) / 4) % 5; }

// nullptr for a name that is not in the catalogue.
const SpriteInfo* find_sprite(std::string_view name);

// The one music track, looping while the player has music on.
inline constexpr std::string_view kBackgroundMusic = "BackgroundMusic1";

std::span<const SoundInfo> all_sounds();
const SoundInfo* find_sound(std::string_view name);

const FontInfo& font_info(Font font);

// The name of a sprite's image file, relative to the assets folder.
std::string sprite_file(std::string_view name);

}  // namespace ardessa
