// What each key press means in the window: the window's own keys, the
// game's keys, and nothing for a modifier on its own.
#include "platform/sdl/key_map.hpp"

#include <gtest/gtest.h>

namespace ardessa {
namespace {

SDL_Keysym keysym(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = sc;
    k.sym = sym;
    k.mod = mod;
    return k;
}

TEST(KeyMeaning, EachKeyMeansWhatTheWindowOrTheGameGivesIt) {
    using Kind = KeyMeaning::Kind;
    const KeyMeaning nothing{Kind::Nothing}, back{Kind::Back}, escape{Kind::Escape}, full{Kind::ToggleFullscreen};
    const auto game = [](Key k) { return KeyMeaning{Kind::Game, k}; };
    struct Case {
        const char* what;
        SDL_Keysym key;
        KeyMeaning meaning;
    } cases[] = {
        {"space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), game(Key::Space)},
        {"enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), game(Key::Enter)},
        {"keypad enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), game(Key::Enter)},
        {"alt+enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), full},
        {"alt+keypad enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), full},
        {"F11", keysym(SDL_SCANCODE_F11, SDLK_F11), full},
        {"escape", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), escape},
        {"backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), back},
        {"Android's Back", keysym(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), back},
        {"b", keysym(SDL_SCANCODE_B, SDLK_b), game(Key::B)},
        {"shift+b", keysym(SDL_SCANCODE_B, SDLK_b, KMOD_LSHIFT), game(Key::B)},
        {"caps lock on, b", keysym(SDL_SCANCODE_B, SDLK_b, KMOD_CAPS), game(Key::B)},
        {"m", keysym(SDL_SCANCODE_M, SDLK_m), game(Key::M)},
        {"q", keysym(SDL_SCANCODE_Q, SDLK_q), game(Key::Q)},
        {"e", keysym(SDL_SCANCODE_E, SDLK_e), game(Key::E)},
        {"s", keysym(SDL_SCANCODE_S, SDLK_s), game(Key::S)},
        {"c", keysym(SDL_SCANCODE_C, SDLK_c), game(Key::C)},
        {"a", keysym(SDL_SCANCODE_A, SDLK_a), game(Key::A)},
        {"h", keysym(SDL_SCANCODE_H, SDLK_h), game(Key::H)},
        // The layout decides the letters: on a French keyboard the key
        // where Q is elsewhere types "a".
        {"a on a French layout", keysym(SDL_SCANCODE_Q, SDLK_a), game(Key::A)},
        {"1", keysym(SDL_SCANCODE_1, SDLK_1), game(Key::One)},
        {"2", keysym(SDL_SCANCODE_2, SDLK_2), game(Key::Two)},
        {"3", keysym(SDL_SCANCODE_3, SDLK_3), game(Key::Three)},
        {"4", keysym(SDL_SCANCODE_4, SDLK_4), game(Key::Four)},
        // The place decides the digits: that key types "&" there.
        {"1 on a French layout", keysym(SDL_SCANCODE_1, SDLK_AMPERSAND), game(Key::One)},
        {"keypad 1", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1), game(Key::One)},
        {"keypad 4, num lock off", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), game(Key::Four)},
        {"5", keysym(SDL_SCANCODE_5, SDLK_5), game(Key::Five)},
        {"keypad 0", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0), game(Key::Zero)},
        {"9", keysym(SDL_SCANCODE_9, SDLK_9), game(Key::Nine)},
        {"x", keysym(SDL_SCANCODE_X, SDLK_x), game(Key::Other)},
        // Shift with a digit of the top row, by its place: a card of 11 to 20.
        {"shift+1", keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), game(Key::ShiftOne)},
        {"shift+1 on a French layout", keysym(SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_RSHIFT), game(Key::ShiftOne)},
        {"shift+0", keysym(SDL_SCANCODE_0, SDLK_0, KMOD_LSHIFT), game(Key::ShiftZero)},
        {"shift+keypad 1", keysym(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_LSHIFT), game(Key::One)},
        {"page up", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), game(Key::PageUp)},
        {"page down", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), game(Key::PageDown)},
        {"[", keysym(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET), game(Key::PageUp)},
        {"]", keysym(SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET), game(Key::PageDown)},
        // The keyboard's focus: Tab, Shift+Tab and the arrows, by their places.
        {"tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), game(Key::Tab)},
        {"shift+tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), game(Key::BackTab)},
        {"ctrl+tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL), game(Key::Other)},
        {"left arrow", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), game(Key::Left)},
        {"right arrow", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), game(Key::Right)},
        {"up arrow", keysym(SDL_SCANCODE_UP, SDLK_UP), game(Key::Up)},
        {"down arrow", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), game(Key::Down)},
        {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), game(Key::Other)},
        // The window's speech: on and off, and how much it says.
        {"F2", keysym(SDL_SCANCODE_F2, SDLK_F2), KeyMeaning{Kind::ToggleSpeech}},
        {"shift+F2", keysym(SDL_SCANCODE_F2, SDLK_F2, KMOD_LSHIFT), KeyMeaning{Kind::ToggleSpeech}},
        {"F3", keysym(SDL_SCANCODE_F3, SDLK_F3), KeyMeaning{Kind::NextTelling}},
        {"ctrl+alt+F2", keysym(SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL | KMOD_LALT), game(Key::Other)},
        {"alt+F3", keysym(SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT), game(Key::Other)},
        {"F4", keysym(SDL_SCANCODE_F4, SDLK_F4), game(Key::Other)},
        {"ctrl+b", keysym(SDL_SCANCODE_B, SDLK_b, KMOD_LCTRL), game(Key::Other)},
        {"ctrl+q", keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RCTRL), game(Key::Other)},
        {"alt+space", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT), game(Key::Other)},
        {"system key+s", keysym(SDL_SCANCODE_S, SDLK_s, KMOD_LGUI), game(Key::Other)},
        {"shift alone", keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), nothing},
        {"right ctrl alone", keysym(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL), nothing},
        {"alt alone", keysym(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), nothing},
        {"alt gr alone", keysym(SDL_SCANCODE_MODE, SDLK_MODE), nothing},
        {"system key alone", keysym(SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI), nothing},
        {"caps lock", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), nothing},
        {"num lock", keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyMeaning m = key_meaning(c.key);
        EXPECT_EQ(static_cast<int>(m.kind), static_cast<int>(c.meaning.kind));
        if (m.kind == Kind::Game) {
            EXPECT_STREQ(key_name(m.key), key_name(c.meaning.key));
        }
    }
}

}  // namespace
}  // namespace ardessa
