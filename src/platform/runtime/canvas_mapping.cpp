#include "platform/runtime/canvas_mapping.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/canvas.hpp"

namespace ardessa {

namespace {
constexpr double kW = kCanvasWidth, kH = kCanvasHeight;
}

bool on_canvas(double x, double y) { return x >= 0 && x < kW && y >= 0 && y < kH; }

CanvasRect canvas_rect(int out_w, int out_h) {
    CanvasRect r;
    if (out_w <= 0 || out_h <= 0) return r;
    r.scale = std::min(out_w / kW, out_h / kH);
    r.w = std::clamp(static_cast<int>(std::lround(kW * r.scale)), 1, out_w);
    r.h = std::clamp(static_cast<int>(std::lround(kH * r.scale)), 1, out_h);
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

CanvasPoint output_to_canvas(double fx, double fy, int out_w, int out_h) {
    const CanvasRect r = canvas_rect(out_w, out_h);
    if (r.w <= 0) return {};
    CanvasPoint p;
    p.x = (fx * out_w - r.x) * kW / r.w;
    p.y = (fy * out_h - r.y) * kH / r.h;
    p.inside = on_canvas(p.x, p.y);
    return p;
}

}  // namespace ardessa
