// Shows the game's frames on the page's canvas, drawing only what changed,
// as the window does: a frame whose draw list equals the last one shown is
// not drawn at all; one that differs is redrawn only inside the rectangles
// where the two lists differ (redraw_regions.hpp), each cleared and drawn
// again by every command that touches it, in order. The canvas element
// keeps its pixels from frame to frame, so nothing else is needed.
//
// Images are decoded by the browser from the same PNG files, at the size
// they are shown at the canvas's device-pixel scale; texts are drawn with
// the same fonts, sizes, line spacing and alignment as the window's, each
// line at whole pixels with the top of its first line at y.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/art.hpp"
#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/redraw_regions.hpp"

namespace ardessa {

class PageCompositor {
public:
    // Tells the page every sprite's and font's file of `art`, which
    // outlives the compositor.
    explicit PageCompositor(const ArtList& art);

    // Shows `list` as described above; follows the canvas element's size.
    Presented show(const DrawList& list);
    // The next frame is drawn whole (the element was resized, or came back).
    void invalidate() { whole_ = true; }

    // The images of the screen being entered: those its first frame
    // (`first`) draws are asked for first, then the rest of `names`; every
    // other image is released.
    void use_sprites(std::span<const std::string> names, const DrawList& first);
    // Whether every image and font `list` draws has arrived.
    bool ready(const DrawList& list);

    // The rectangles redrawn in the last frame shown, in canvas pixels.
    const std::vector<PixelRect>& redrawn() const { return redrawn_; }

private:
    struct TextLine {
        const char* text;
        std::size_t length;
        PixelRect rect;
        int px;
    };
    void fit_output();
    Color bars_for(const std::vector<DrawCommand>& commands) const;
    void ask_for_images(const std::vector<int>& ids) const;
    PixelRect bounds(const DrawCommand& c);
    void draw(const DrawCommand& c);
    // Each line of a text command, where it is drawn.
    std::vector<TextLine> lines(const DrawCommand& c);
    int line_width(Font font, int px, const std::string& line);

    int sprite_id(const SpriteInfo& info) const;

    const ArtList* art_;
    int out_w_ = 0, out_h_ = 0;
    CanvasRect rect_;
    std::vector<int> screen_sprites_;
    std::vector<DrawCommand> last_;
    std::vector<PixelRect> last_bounds_;
    std::vector<PixelRect> redrawn_;
    std::unordered_map<std::string, int> widths_;  // by font, size and text; emptied at a new scale
    Color bars_{0, 0, 0, 255};
    bool whole_ = true;
};

}  // namespace ardessa
