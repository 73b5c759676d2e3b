#include "platform/sdl/key_map.hpp"

namespace ardessa {

namespace {

bool modifier_alone(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_MODE:
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

KeyMeaning game(Key k) { return {KeyMeaning::Kind::Game, k}; }

}  // namespace

KeyMeaning key_meaning(const SDL_Keysym& key) {
    using Kind = KeyMeaning::Kind;
    const SDL_Scancode sc = key.scancode;
    const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
    if (modifier_alone(sc)) return {};
    if (sc == SDL_SCANCODE_BACKSPACE || sc == SDL_SCANCODE_AC_BACK || key.sym == SDLK_AC_BACK) return {Kind::Back};
    if (sc == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT))) return {Kind::ToggleFullscreen};
    if (sc == SDL_SCANCODE_ESCAPE) return {Kind::Escape};
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return game(Key::Other);
    if (sc == SDL_SCANCODE_F2) return {Kind::ToggleSpeech};
    if (sc == SDL_SCANCODE_F3) return {Kind::NextTelling};
    if (sc == SDL_SCANCODE_TAB) return game(key.mod & KMOD_SHIFT ? Key::BackTab : Key::Tab);
    if (sc == SDL_SCANCODE_SPACE) return game(Key::Space);
    if (enter) return game(Key::Enter);
    // Shift with a digit of the top row: the place of the key, whatever
    // symbol the layout puts on it.
    if (key.mod & KMOD_SHIFT) {
        switch (sc) {
            case SDL_SCANCODE_1:
                return game(Key::ShiftOne);
            case SDL_SCANCODE_2:
                return game(Key::ShiftTwo);
            case SDL_SCANCODE_3:
                return game(Key::ShiftThree);
            case SDL_SCANCODE_4:
                return game(Key::ShiftFour);
            case SDL_SCANCODE_5:
                return game(Key::ShiftFive);
            case SDL_SCANCODE_6:
                return game(Key::ShiftSix);
            case SDL_SCANCODE_7:
                return game(Key::ShiftSeven);
            case SDL_SCANCODE_8:
                return game(Key::ShiftEight);
            case SDL_SCANCODE_9:
                return game(Key::ShiftNine);
            case SDL_SCANCODE_0:
                return game(Key::ShiftZero);
            default:
                break;
        }
    }
    if (sc == SDL_SCANCODE_PAGEUP) return game(Key::PageUp);
    if (sc == SDL_SCANCODE_PAGEDOWN) return game(Key::PageDown);
    switch (sc) {
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1:
            return game(Key::One);
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2:
            return game(Key::Two);
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3:
            return game(Key::Three);
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4:
            return game(Key::Four);
        case SDL_SCANCODE_5:
        case SDL_SCANCODE_KP_5:
            return game(Key::Five);
        case SDL_SCANCODE_6:
        case SDL_SCANCODE_KP_6:
            return game(Key::Six);
        case SDL_SCANCODE_7:
        case SDL_SCANCODE_KP_7:
            return game(Key::Seven);
        case SDL_SCANCODE_8:
        case SDL_SCANCODE_KP_8:
            return game(Key::Eight);
        case SDL_SCANCODE_9:
        case SDL_SCANCODE_KP_9:
            return game(Key::Nine);
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0:
            return game(Key::Zero);
        case SDL_SCANCODE_UP:
            return game(Key::Up);
        case SDL_SCANCODE_DOWN:
            return game(Key::Down);
        case SDL_SCANCODE_LEFT:
            return game(Key::Left);
        case SDL_SCANCODE_RIGHT:
            return game(Key::Right);
        default:
            break;
    }
    switch (key.sym) {
        case SDLK_b:
            return game(Key::B);
        case SDLK_m:
            return game(Key::M);
        case SDLK_q:
            return game(Key::Q);
        case SDLK_e:
            return game(Key::E);
        case SDLK_s:
            return game(Key::S);
        case SDLK_c:
            return game(Key::C);
        case SDLK_a:
            return game(Key::A);
        case SDLK_h:
            return game(Key::H);
        case SDLK_LEFTBRACKET:
            return game(Key::PageUp);
        case SDLK_RIGHTBRACKET:
            return game(Key::PageDown);
        default:
            return game(Key::Other);
    }
}

}  // namespace ardessa
