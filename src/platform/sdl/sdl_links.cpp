#include "platform/sdl/sdl_links.hpp"

#include <SDL.h>

#include <string>

#include "platform/log.hpp"

namespace ardessa {

void SdlLinks::open_url(std::string_view url) {
    const std::string u(url);
    if (SDL_OpenURL(u.c_str()) != 0) log_error("cannot open " + u + ": " + SDL_GetError());
}

}  // namespace ardessa
