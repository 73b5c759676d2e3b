// The windowed game's composition root: the save, SDL's audio and links,
// the game and its screens, put together and handed to the window's loop.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "driver/options.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/services.hpp"

namespace ardessa {

class ImageReadAhead;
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
    // The file that keeps what the GL check found (none: not kept).
    std::filesystem::path probe_file;
    // The file that keeps the wish for less motion (none: not kept).
    std::filesystem::path motion_file;
    // Speak (--speak) or not (--no-speak); none: as the file that keeps the
    // choice says (none: not kept).
    std::optional<bool> speak;
    std::filesystem::path speech_file;
    SaveWriter* writer = nullptr;
    // The first frame's background, read while the video system started
    // (null: read with the first frame's other images).
    ImageReadAhead* background = nullptr;
    // The multi-card screen's cards between launches (none: this launch only).
    TextFile* cards = nullptr;
};

// The exit status when there is no display to open the window on.
inline constexpr int kExitNoDisplay = 69;

// Runs the game in a window until the player or the system closes it.
// `history` keeps the recall of settled games (none: no recall).
int run_window(const Options& options, const std::string& assets_dir, Storage& storage, LineLog* history,
               WindowOptions window = {});

}  // namespace ardessa
