// Input as a plain per-frame value: the window, the script driver and tests
// all feed the game the same thing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardessa {

struct Touch {
    double x = 0, y = 0;  // logical canvas coordinates
};

// The keys a screen can give a meaning to; any other key is Other.
enum class Key {
    Other, Space, Enter, B, M, Q, E, S, C, A, H, One, Two, Three, Four,
    // The keyboard's focus: Tab, Shift+Tab and the arrows.
    Tab, BackTab, Up, Down, Left, Right,
    // The other digits: with One to Four, typed to reach a number.
    Zero, Five, Six, Seven, Eight, Nine,
    // The top row's digits with Shift held, and Page Up and Page Down (or
    // the square brackets [ and ]): the multi-card screen's cards 11 to 20,
    // and the card before or after the one on the board.
    ShiftOne, ShiftTwo, ShiftThree, ShiftFour, ShiftFive, ShiftSix, ShiftSeven, ShiftEight, ShiftNine, ShiftZero,
    PageUp, PageDown,
};

// The digit a key types, or -1 for a key that is no digit.
int digit_of(Key key);

// A Shift digit's plain digit (Key::ShiftOne: Key::One); any other key itself.
// Where no control takes a Shift digit it is its digit, as before Shift
// digits had a meaning (a layout may need Shift to type digits).
Key unshifted(Key key);

struct FrameInput {
    std::vector<Touch> touches;  // in the order they happened
    std::vector<Key> keys;       // keys that went down, in order (a held key once)
    bool back = false;           // the Back key went down this frame
    // The app was in the background or minimised since the last frame.
    bool was_away = false;
    // The page's own focus moved to the control of this id (empty: away
    // from every control).
    std::optional<std::string> focus;
};

// Adds `more`, gathered later, to the input still waiting for a frame.
void add_input(FrameInput& to, const FrameInput& more);

// A key's name as scripts spell it ("space", "enter", "b"...).
const char* key_name(Key key);
// The key a script names: "space", "enter" (or "return"), "tab",
// "backtab", "up", "down", "left", "right", or one letter or digit; nullopt
// for a name that is none of these.
std::optional<Key> key_from_name(std::string_view name);

}  // namespace ardessa
