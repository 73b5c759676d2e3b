// Where a point of the window's output falls on the letterboxed 960 x 640
// canvas. Plain arithmetic, so it is checked without a display.
#pragma once

namespace ardessa {

struct CanvasPoint {
    double x = 0, y = 0;
    // Inside the canvas, not in a letterbox bar.
    bool inside = false;
};

// `fx`, `fy`: a position normalised to the output (0..1 across it);
// `out_w` x `out_h`: the output in pixels. The canvas is scaled to fit and
// centred, as SDL_RenderSetLogicalSize does.
CanvasPoint output_to_canvas(double fx, double fy, int out_w, int out_h);

// Whether a canvas point lies on the canvas (0..959 x 0..639).
bool on_canvas(double x, double y);

}  // namespace ardessa
