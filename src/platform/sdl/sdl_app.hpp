// The SDL2 front end: the real window, the software PNG renderer used by the
// script driver's screenshots, and the platform's storage folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "driver/options.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/services.hpp"

namespace ardessa {

// The window's size when it opens, in screen points.
struct WindowSize {
    int width = 960;
    int height = 640;
};

class SaveWriter;

// What the window mode takes from the command line besides the shared options.
struct WindowOptions {
    // The size asked for (--window): the window opens at it, centred,
    // whatever was remembered. None: as it was last time, or 960 x 640.
    std::optional<WindowSize> size;
    // Open in full screen (--fullscreen).
    bool fullscreen = false;
    // Which renderer draws (--renderer, ARDESSA_RENDERER).
    RendererChoice renderer = RendererChoice::Auto;
    // End after this many frames have been presented; 0: run until closed.
    long long quit_after = 0;
    // The file that keeps the window's place between launches (none: not
    // kept), and the writer it goes through (null: it is only read).
    std::filesystem::path place_file;
    SaveWriter* writer = nullptr;
};

// The exit status when there is no display to open the window on.
inline constexpr int kExitNoDisplay = 69;

// Runs the game in a window until the player or the system closes it.
// `history` keeps the recall of settled games (none: no recall).
int run_window(const Options& options, const std::string& assets_dir, Storage& storage, LineLog* history,
               WindowOptions window = {});

// A message the player must see though no window is open (a desktop app
// started from a menu has no terminal). Returns at once where none can be
// shown.
void show_message_box(const std::string& title, const std::string& text);

// Renders a frame's draw list to a 960 x 640 PNG in software. False on failure.
bool render_png(const DrawList& list, const std::string& assets_dir, const std::string& path);

// The same at another output size (1920 x 1280 for a full-screen shot); a
// size of another shape is letterboxed like the window.
bool render_png_scaled(const DrawList& list, const std::string& assets_dir, const std::string& path, int width,
                       int height);

// The per-user folder for the save file (created if needed); empty on failure.
std::string user_data_dir();

// The name of the platform SDL runs on, in the game's lower-case spelling.
std::string sdl_platform_name();

// The game's spelling of a name SDL_GetPlatform() returns.
std::string platform_name_from_sdl(const std::string& sdl_name);

}  // namespace ardessa
