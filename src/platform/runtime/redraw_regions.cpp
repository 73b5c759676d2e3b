#include "platform/runtime/redraw_regions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ardessa {
namespace {

// Past these the changed regions are as dear as the whole canvas.
constexpr std::size_t kMaxRegions = 24;
constexpr double kMaxRegionShare = 0.6;
// Rectangles merged when their union wastes less than this many pixels.
constexpr long long kMergeSlack = 32 * 32;
// The largest middle part of two lists compared command by command for the
// longest common run; longer ones are taken as changed throughout.
constexpr std::size_t kMaxDiffCells = 1 << 16;

// Adds `r` (clipped to the canvas) to `regions`, merging it with those it
// meets or nearly meets.
void add_region(std::vector<PixelRect>& regions, PixelRect r, const PixelRect& canvas) {
    r = intersection(r, canvas);
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const PixelRect u = unite(regions[i], r);
            if (intersects(regions[i], r) || u.area() <= regions[i].area() + r.area() + kMergeSlack) {
                r = u;
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    regions.push_back(r);
}

}  // namespace

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return {x1, y1, x2 - x1, y2 - y1};
}

PixelRect rect_pixels(const DrawCommand& c, double scale) {
    const int x1 = static_cast<int>(std::lround(std::min(c.x, c.x2) * scale));
    const int y1 = static_cast<int>(std::lround(std::min(c.y, c.y2) * scale));
    const int x2 = static_cast<int>(std::lround(std::max(c.x, c.x2) * scale));
    const int y2 = static_cast<int>(std::lround(std::max(c.y, c.y2) * scale));
    return {x1, y1, x2 - x1, y2 - y1};
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    if (a.empty() || b.empty()) return {};
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    if (x2 <= x1 || y2 <= y1) return {};
    return {x1, y1, x2 - x1, y2 - y1};
}

bool intersects(const PixelRect& a, const PixelRect& b) { return !intersection(a, b).empty(); }

std::vector<PixelRect> changed_regions(const std::vector<DrawCommand>& was, const std::vector<PixelRect>& was_bounds,
                                       const std::vector<DrawCommand>& now, const std::vector<PixelRect>& now_bounds,
                                       const PixelRect& canvas) {
    // A pixel can differ only where a command of one frame is not matched by
    // an equal command of the other; matched pairs are kept in the same order
    // in both, so outside the unmatched commands' rectangles every pixel is
    // made by the same commands in the same order as before.
    std::vector<PixelRect> regions;
    const std::size_t n = was.size(), m = now.size();
    std::size_t head = 0, tail = 0;
    while (head < n && head < m && was[head] == now[head]) ++head;
    while (tail < n - head && tail < m - head && was[n - 1 - tail] == now[m - 1 - tail]) ++tail;
    const std::size_t a = n - head - tail, b = m - head - tail;
    if (a == b) {
        for (std::size_t i = head; i < head + a; ++i)
            if (!(was[i] == now[i])) {
                add_region(regions, was_bounds[i], canvas);
                add_region(regions, now_bounds[i], canvas);
            }
    } else if ((a + 1) * (b + 1) <= kMaxDiffCells) {
        // The longest common run of the middle parts, by the usual table.
        std::vector<std::uint16_t> len((a + 1) * (b + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return len[i * (b + 1) + j]; };
        for (std::size_t i = a; i-- > 0;)
            for (std::size_t j = b; j-- > 0;)
                at(i, j) = was[head + i] == now[head + j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                          : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        while (i < a || j < b) {
            if (i < a && j < b && was[head + i] == now[head + j]) {
                ++i;
                ++j;
            } else if (j == b || (i < a && at(i + 1, j) >= at(i, j + 1))) {
                add_region(regions, was_bounds[head + i++], canvas);
            } else {
                add_region(regions, now_bounds[head + j++], canvas);
            }
        }
    } else {
        for (std::size_t i = head; i < head + a; ++i) add_region(regions, was_bounds[i], canvas);
        for (std::size_t j = head; j < head + b; ++j) add_region(regions, now_bounds[j], canvas);
    }
    return regions;
}

bool cheaper_whole(const std::vector<PixelRect>& regions, const PixelRect& canvas) {
    long long total = 0;
    for (const PixelRect& r : regions) total += r.area();
    return regions.size() > kMaxRegions || total > kMaxRegionShare * static_cast<double>(canvas.area());
}

}  // namespace ardessa
