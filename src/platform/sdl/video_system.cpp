#include "platform/sdl/video_system.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace ardessa {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Which display the system was told of, in words.
std::string which_display() {
    const std::string x = env("DISPLAY"), wayland = env("WAYLAND_DISPLAY");
    if (!x.empty() && !wayland.empty())
        return "neither the display " + x + " nor the Wayland display " + wayland + " can be reached";
    if (!x.empty()) return "the display " + x + " cannot be reached";
    if (!wayland.empty()) return "the Wayland display " + wayland + " cannot be reached";
    return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

}  // namespace

VideoSystem::~VideoSystem() { stop(); }

void VideoSystem::stop() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started_ = false;
}

bool VideoSystem::start(std::string& why) {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = which_display() + " (" + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && env("SDL_VIDEODRIVER").empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = which_display();
        if (env("DISPLAY").empty()) return false;
        // SDL passed over X for one that draws nowhere, and says nothing of
        // why: asked for X by name it says (and, where X was only slow to
        // answer, it is there after all).
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        const bool x11 = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!x11) {
            why += std::string(" (") + SDL_GetError() + ")";
            return false;
        }
    }
    started_ = true;
    return true;
}

std::string no_display_advice() {
    return "Ardessa needs a desktop session to show its window: start it from one (or set DISPLAY to a "
           "running X server). To play without a window, run ardessa --headless, which reads driver commands "
           "(see ardessa --help).";
}

}  // namespace ardessa
