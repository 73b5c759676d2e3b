#include "platform/sdl/canvas_mapping.hpp"

#include <algorithm>

namespace ardessa {

namespace {
constexpr double kW = 960, kH = 640;
}

bool on_canvas(double x, double y) { return x >= 0 && x < kW && y >= 0 && y < kH; }

CanvasPoint output_to_canvas(double fx, double fy, int out_w, int out_h) {
    if (out_w <= 0 || out_h <= 0) return {};
    const double scale = std::min(out_w / kW, out_h / kH);
    const double left = (out_w - kW * scale) / 2;
    const double top = (out_h - kH * scale) / 2;
    CanvasPoint p;
    p.x = (fx * out_w - left) / scale;
    p.y = (fy * out_h - top) / scale;
    p.inside = on_canvas(p.x, p.y);
    return p;
}

}  // namespace ardessa
