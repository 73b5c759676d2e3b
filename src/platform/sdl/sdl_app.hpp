// The SDL2 front end: the real window, the software PNG renderer used by the
// script driver's screenshots, and the platform's storage folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/art.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/services.hpp"

namespace ardessa {

// The window's size when it opens, in screen points.
struct WindowSize {
    int width = kCanvasWidth;
    int height = kCanvasHeight;
};

// A message the player must see though no window is open (a desktop app
// started from a menu has no terminal), waited on until it is closed or a
// termination signal ends the app. Returns at once where none can be shown.
void show_message_box(const std::string& title, const std::string& text);

// Renders a frame's draw list to a canvas-sized PNG in software, with the
// art of `art` from `assets_dir`. False on failure.
bool render_png(const DrawList& list, const ArtList& art, const std::string& assets_dir, const std::string& path);

// The same at another output size (1920 x 1280 for a full-screen shot); a
// size of another shape is letterboxed like the window.
bool render_png_scaled(const DrawList& list, const ArtList& art, const std::string& assets_dir, const std::string& path,
                       int width, int height);

// The per-user folder for the save file (created if needed); empty on failure.
std::string user_data_dir();

// The name of the platform SDL runs on, in the game's lower-case spelling.
std::string sdl_platform_name();

// The game's spelling of a name SDL_GetPlatform() returns.
std::string platform_name_from_sdl(const std::string& sdl_name);

}  // namespace ardessa
