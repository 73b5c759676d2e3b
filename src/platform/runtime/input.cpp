#include "platform/runtime/input.hpp"

namespace ardessa {

void add_input(FrameInput& to, const FrameInput& more) {
    to.touches.insert(to.touches.end(), more.touches.begin(), more.touches.end());
    to.keys.insert(to.keys.end(), more.keys.begin(), more.keys.end());
    to.back = to.back || more.back;
    to.was_away = to.was_away || more.was_away;
    if (more.focus) to.focus = more.focus;
}

const char* key_name(Key key) {
    switch (key) {
        case Key::Space: return "space";
        case Key::Enter: return "enter";
        case Key::B: return "b";
        case Key::M: return "m";
        case Key::Q: return "q";
        case Key::E: return "e";
        case Key::S: return "s";
        case Key::C: return "c";
        case Key::A: return "a";
        case Key::H: return "h";
        case Key::One: return "1";
        case Key::Two: return "2";
        case Key::Three: return "3";
        case Key::Four: return "4";
        case Key::Tab: return "tab";
        case Key::BackTab: return "backtab";
        case Key::Up: return "up";
        case Key::Down: return "down";
        case Key::Left: return "left";
        case Key::Right: return "right";
        case Key::Zero: return "0";
        case Key::Five: return "5";
        case Key::Six: return "6";
        case Key::Seven: return "7";
        case Key::Eight: return "8";
        case Key::Nine: return "9";
        case Key::ShiftOne: return "shift+1";
        case Key::ShiftTwo: return "shift+2";
        case Key::ShiftThree: return "shift+3";
        case Key::ShiftFour: return "shift+4";
        case Key::ShiftFive: return "shift+5";
        case Key::ShiftSix: return "shift+6";
        case Key::ShiftSeven: return "shift+7";
        case Key::ShiftEight: return "shift+8";
        case Key::ShiftNine: return "shift+9";
        case Key::ShiftZero: return "shift+0";
        case Key::PageUp: return "pageup";
        case Key::PageDown: return "pagedown";
        case Key::Other: break;
    }
    return "other";
}

int digit_of(Key key) {
    const char* name = key_name(key);
    return name[0] >= '0' && name[0] <= '9' && name[1] == 0 ? name[0] - '0' : -1;
}

Key unshifted(Key key) {
    switch (key) {
        case Key::ShiftOne: return Key::One;
        case Key::ShiftTwo: return Key::Two;
        case Key::ShiftThree: return Key::Three;
        case Key::ShiftFour: return Key::Four;
        case Key::ShiftFive: return Key::Five;
        case Key::ShiftSix: return Key::Six;
        case Key::ShiftSeven: return Key::Seven;
        case Key::ShiftEight: return Key::Eight;
        case Key::ShiftNine: return Key::Nine;
        case Key::ShiftZero: return Key::Zero;
        default: return key;
    }
}

std::optional<Key> key_from_name(std::string_view name) {
    if (name == "space") return Key::Space;
    if (name == "enter" || name == "return") return Key::Enter;
    for (const Key k : {Key::Tab, Key::BackTab, Key::Up, Key::Down, Key::Left, Key::Right, Key::PageUp, Key::PageDown,
                        Key::ShiftOne, Key::ShiftTwo, Key::ShiftThree, Key::ShiftFour, Key::ShiftFive, Key::ShiftSix,
                        Key::ShiftSeven, Key::ShiftEight, Key::ShiftNine, Key::ShiftZero})
        if (name == key_name(k)) return k;
    if (name.size() != 1) return std::nullopt;
    const char c = name[0];
    if (c == '[') return Key::PageUp;
    if (c == ']') return Key::PageDown;
    for (const Key k : {Key::B, Key::M, Key::Q, Key::E, Key::S, Key::C, Key::A, Key::H, Key::One, Key::Two,
                        Key::Three, Key::Four, Key::Zero, Key::Five, Key::Six, Key::Seven, Key::Eight, Key::Nine})
        if (c == key_name(k)[0] || c == key_name(k)[0] - 'a' + 'A') return k;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return Key::Other;
    return std::nullopt;
}

}  // namespace ardessa
