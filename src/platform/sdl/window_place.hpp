// Where the window was, as remembered between launches: its place and size
// while it was a window (full screen or not), and whether it was full
// screen. Its text and the checks a remembered place must pass. Plain data,
// checked without a display.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "platform/runtime/canvas.hpp"

namespace ardessa {

// The smallest window, in screen points: the picture at half size.
inline constexpr int kMinWindowWidth = kCanvasWidth / 2;
inline constexpr int kMinWindowHeight = kCanvasHeight / 2;
// The largest a remembered or asked-for window may be.
inline constexpr int kMaxWindowLength = 16384;

struct WindowPlace {
    int x = 0, y = 0;  // the top-left corner of the window's inside, in screen points
    int width = kCanvasWidth, height = kCanvasHeight;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

// A display's bounds, in screen points.
struct DisplayBounds {
    int x = 0, y = 0, w = 0, h = 0;
};

// The file's text.
std::string window_place_text(const WindowPlace& place);

// Reads a text written by window_place_text (or edited by hand: keys in any
// order, spaces around '='). nullopt, with `why` set, when it is not a
// sound place: a key missing or not a whole number, a size below the
// smallest window or above kMaxWindowLength.
std::optional<WindowPlace> parse_window_place(std::string_view text, std::string& why);

// Whether the window would be seen: the centre of its inside lies on one of
// the displays.
bool on_a_display(const WindowPlace& place, std::span<const DisplayBounds> displays);

}  // namespace ardessa
