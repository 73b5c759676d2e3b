#include "platform/sdl/sdl_app.hpp"

#include <SDL.h>

#include <cctype>

#include "platform/log.hpp"
#include "platform/sdl/desktop_message_box.hpp"

namespace ardessa {

std::string user_data_dir() {
    char* p = SDL_GetPrefPath("Ardessa", "Ardessa");
    if (!p) {
        log_error(std::string("no per-user data folder: ") + SDL_GetError());
        return {};
    }
    std::string dir(p);
    SDL_free(p);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

std::string platform_name_from_sdl(const std::string& sdl_name) {
    // The store addresses are chosen by these names. Desktop Windows and
    // WinRT both reach the Windows store, which the game knows as windows8.
    if (sdl_name == "Mac OS X" || sdl_name == "macOS") return "macos";
    if (sdl_name == "Windows" || sdl_name == "WinRT") return "windows8";
    std::string out;
    for (char c : sdl_name)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out.empty() ? "unknown" : out;
}

void show_message_box(const std::string& title, const std::string& text) { DesktopMessageBox(title, text).wait(); }

std::string sdl_platform_name() { return platform_name_from_sdl(SDL_GetPlatform()); }

}  // namespace ardessa
