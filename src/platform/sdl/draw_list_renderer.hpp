// Renders a frame's draw list onto an SDL renderer whose logical size is the
// 960 x 640 canvas: sprites, texts and filled rectangles, in list order.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/sdl/sprite_store.hpp"
#include "platform/sdl/text_painter.hpp"

namespace ardessa {

class DrawListRenderer {
public:
    // The art of `art`, which outlives the renderer, from `assets_dir`.
    DrawListRenderer(SDL_Renderer* renderer, const ArtList& art, const std::string& assets_dir);

    // Clears the target (letterbox bars included) and draws the list. Does
    // not present.
    void render(const DrawList& list);

    TextPainter& text() { return text_; }

private:
    void rect(const DrawCommand& c);

    SDL_Renderer* renderer_;
    const ArtList* art_;
    SpriteStore sprites_;
    TextPainter text_;
};

}  // namespace ardessa
