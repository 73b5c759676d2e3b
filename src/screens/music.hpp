// The background music: one looping track, started only while `music` is 1
// and never twice.
#pragma once

#include <string_view>

#include "assets/catalog.hpp"
#include "game/game_object.hpp"

namespace ardessa {

inline void start_music_if_enabled(const GameObject& o) {
    Audio& audio = o.services().audio;
    if (o.state().music == 1 && !audio.is_playing(kBackgroundMusic)) audio.loop(kBackgroundMusic);
}

}  // namespace ardessa
