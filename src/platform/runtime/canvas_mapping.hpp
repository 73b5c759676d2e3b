// Where the letterboxed canvas (canvas.hpp) sits in a front end's output (a
// window, a page), and where a point of the output falls on it. Plain
// arithmetic, so it is checked without a display.
#pragma once

namespace ardessa {

struct CanvasPoint {
    double x = 0, y = 0;
    // Inside the canvas, not in a letterbox bar.
    bool inside = false;
};

// The canvas in an output of `out_w` x `out_h` pixels: scaled to fit,
// centred, at whole pixels; bars fill the rest.
struct CanvasRect {
    int x = 0, y = 0, w = 0, h = 0;
    double scale = 0;  // output pixels per canvas pixel
};
CanvasRect canvas_rect(int out_w, int out_h);

// `fx`, `fy`: a position normalised to the output (0..1 across it);
// `out_w` x `out_h`: the output in pixels.
CanvasPoint output_to_canvas(double fx, double fy, int out_w, int out_h);

// Whether a canvas point lies on the canvas (0..959 x 0..639 for 960 x 640).
bool on_canvas(double x, double y);

}  // namespace ardessa
