// Helpers of the window tests: shell commands (xdotool), PNG pixels, and a
// small assets folder made on the spot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace ardessa::test {

struct CommandResult {
    int status = -1;
    std::string output;  // standard output, trailing newline removed
};

// Runs a shell command, under `timeout -k` (two minutes at most), and
// captures its standard output.
CommandResult run_command(const std::string& command);

// Polls `done` until it holds, for at most `max_ms` (a bound, never a
// pause to let something happen); whether it came to hold.
bool wait_until(const std::function<bool()>& done, int max_ms = 60000);
// Waits until the file exists, for at most `max_ms`.
bool wait_for_file(const std::filesystem::path& path, int max_ms = 60000);

// An image read back from a PNG file, as 0xAARRGGBB pixels.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    bool ok() const { return width > 0; }
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t rgb(int x, int y) const { return at(x, y) & 0xffffff; }
};
Pixels read_png(const std::filesystem::path& path);
// The pixels of an SDL surface.
Pixels pixels_of(SDL_Surface* surface);
// What the X server shows in a window now (by its id, as xdotool prints it).
Pixels grab_window(const std::string& window_id);

// The smallest size a window asks its window manager for (0 x 0 when none).
struct MinSize {
    int width = 0, height = 0;
};
MinSize window_min_size(const std::string& window_id);

// Asks a window to close as a window manager's close button does (a
// WM_DELETE_WINDOW message to its client). False if it cannot be sent.
bool ask_window_to_close(const std::string& window_id);

// Where non-background pixels are, within a region.
struct Extent {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
    bool empty() const { return x2 < x1; }
    double centre_x() const { return (x1 + x2 + 1) / 2.0; }
};
Extent extent_of(const Pixels& p, int rx1, int ry1, int rx2, int ry2, std::uint32_t background = 0);

// Writes a sprite image: `frames` frames of w x h side by side, each filled
// with its colour (0xRRGGBB).
void write_sprite_png(const std::filesystem::path& path, int w, int h, const std::vector<std::uint32_t>& colours);

// The game's fonts, copied from the system's DejaVu folder into `assets`.
void copy_fonts(const std::filesystem::path& assets);

}  // namespace ardessa::test
