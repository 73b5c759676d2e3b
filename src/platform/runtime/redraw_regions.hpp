// What a front end must redraw to go from one frame's draw list to the
// next: the rectangles, in output pixels, where the two lists' commands
// differ. Every front end that keeps its picture from frame to frame (the
// window's canvas texture, the page's canvas) redraws the same way.
#pragma once

#include <vector>

#include "platform/runtime/draw_list.hpp"

namespace ardessa {

// What showing a frame did.
enum class Presented { Nothing, Part, Whole };

// A rectangle of output pixels; empty when either side is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect unite(const PixelRect& a, const PixelRect& b);
// Their common part; empty when they do not meet.
PixelRect intersection(const PixelRect& a, const PixelRect& b);
bool intersects(const PixelRect& a, const PixelRect& b);

// Where a filled rectangle command draws at `scale` output pixels a canvas
// point, its corners rounded to whole pixels (either corner may come first).
PixelRect rect_pixels(const DrawCommand& c, double scale);

// The rectangles, clipped to `canvas` and merged where they meet or nearly
// meet, outside which the frame drawn from `now` equals the one drawn from
// `was`. `was_bounds` and `now_bounds` hold where each command draws, one
// per command. Commands equal in both lists and kept in the same order draw
// the same pixels, so only the unmatched ones' rectangles are returned.
std::vector<PixelRect> changed_regions(const std::vector<DrawCommand>& was, const std::vector<PixelRect>& was_bounds,
                                       const std::vector<DrawCommand>& now, const std::vector<PixelRect>& now_bounds,
                                       const PixelRect& canvas);

// Whether redrawing these regions one by one costs as much as redrawing
// the whole canvas (too many of them, or most of its area).
bool cheaper_whole(const std::vector<PixelRect>& regions, const PixelRect& canvas);

}  // namespace ardessa
