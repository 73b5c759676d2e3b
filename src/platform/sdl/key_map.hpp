// What a key going down means in the window: a window action (full screen,
// Back), one of the game's keys, or nothing. Plain mapping of SDL's key
// record, so it is checked without a display.
#pragma once

#include <SDL.h>

#include "platform/runtime/input.hpp"

namespace ardessa {

struct KeyMeaning {
    enum class Kind {
        Nothing,           // a modifier or lock key on its own
        Back,              // Backspace, Android's Back button
        Escape,            // leaves full screen, else Back (the window decides)
        ToggleFullscreen,  // F11, Alt+Enter
        ToggleSpeech,      // F2: the window's speech on and off
        NextTelling,       // F3: how much the window says, the next choice
        Game,              // `key` goes to the game
    };
    Kind kind = Kind::Nothing;
    Key key = Key::Other;
    bool operator==(const KeyMeaning&) const = default;
};

// Letters follow the keyboard's layout (the key that types "b" is B); digits
// and Space, Enter follow the key's place, so 1 to 4 are the top row's and
// the keypad's whatever the layout. With Ctrl, Alt or the system key held a
// key is some shortcut, not the game's: Key::Other (F2 and F3 too).
KeyMeaning key_meaning(const SDL_Keysym& key);

}  // namespace ardessa
