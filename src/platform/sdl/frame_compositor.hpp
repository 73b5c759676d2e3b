// Shows the game's frames on a renderer (the window's, or a software one in
// tests), drawing only what changed.
//
// The canvas lives in a texture of its own at the output's pixel size, kept
// from frame to frame. A frame whose draw list equals the last one shown is
// neither drawn nor presented. One that differs is redrawn only inside the
// rectangles where its commands differ from the last frame's: each is
// cleared and every command that touches it is drawn again, in order, so
// the canvas ends exactly as a whole redraw would leave it. The canvas is
// then copied whole to the output and presented, so what the output's own
// buffers hold after a swap never matters.
//
// Images and texts are made at the output's pixel scale and drawn at whole
// pixels: every frame copies them one to one.
#pragma once

#include <SDL.h>

#include <span>
#include <string>
#include <vector>

#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/redraw_regions.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sprite_store.hpp"
#include "platform/sdl/text_painter.hpp"

namespace ardessa {

class FrameCompositor {
public:
    // `keep_canvas` false: no canvas texture; every changed frame is drawn
    // whole, straight to the output, as on a renderer that cannot draw into
    // textures. The art of `art`, which outlives the compositor, from
    // `assets_dir`.
    FrameCompositor(SDL_Renderer* renderer, const ArtList& art, std::string assets_dir, bool keep_canvas = true);
    FrameCompositor(const FrameCompositor&) = delete;
    FrameCompositor& operator=(const FrameCompositor&) = delete;

    // Shows `list` as described above. Follows the output's size: a new
    // size redraws the whole canvas, a new pixel scale remakes the images.
    Presented show(const DrawList& list);

    // The next frame is drawn whole and presented, changed or not (the
    // window was exposed or resized, the canvas texture lost its pixels).
    void invalidate() { whole_ = true; }
    // Every texture is gone with the renderer's device: all are remade.
    void device_lost();

    // The sprites of the screen being entered: the images its first frame
    // (`first`) draws are loaded now, the rest of `names` on other threads
    // (an image drawn before it comes is loaded when drawn), and every other
    // image is released.
    void use_sprites(std::span<const std::string> names, const DrawList* first = nullptr);
    // Waits for the images being loaded on other threads and makes them.
    void finish_loading() { sprites_.collect(true); }
    // Images decoded ahead of time (at start-up, while the window opened);
    // those decoded for another scale than the output's are dropped.
    void adopt(std::vector<SpriteStore::Decoded> images);

    // The pixel scale images are made at: 0 until the first frame.
    double scale() const { return rect_.scale; }
    const SpriteStore& sprites() const { return sprites_; }
    // The rectangles redrawn in the last frame, in canvas pixels.
    const std::vector<SDL_Rect>& redrawn() const { return redrawn_; }
    // The colour of the bars beside the canvas in the last frame: a dark
    // tone of the screen's background along the edges the bars touch
    // (black on a screen with no whole-canvas background), so that the
    // picture seems to go on into them, dimmed.
    SDL_Color bar_colour() const { return bar_; }

private:
    void fit_output();
    void load_screen(const std::vector<DrawCommand>& first);
    SDL_Rect bounds(const DrawCommand& c);
    void draw(const DrawCommand& c);
    void draw_all(const std::vector<DrawCommand>& commands);
    SDL_Color bars_for(const std::vector<DrawCommand>& commands) const;
    void fill_bars();

    SDL_Renderer* renderer_;
    const ArtList* art_;
    SpriteStore sprites_;
    TextPainter text_;
    sdl::Texture canvas_;
    bool keep_canvas_ = true;
    bool direct_ = false;  // no canvas texture to be had: frames are drawn whole, straight to the output
    int out_w_ = 0, out_h_ = 0;
    CanvasRect rect_;
    std::vector<std::string> screen_sprites_;
    std::vector<DrawCommand> last_;
    std::vector<SDL_Rect> last_bounds_;
    std::vector<SDL_Rect> redrawn_;
    bool whole_ = true;
    SDL_Color bar_{0, 0, 0, 255};
};

}  // namespace ardessa
