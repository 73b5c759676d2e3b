// Text with SDL_ttf, rasterised at the size it is shown: the fonts are opened
// at their logical size times the window's scale and re-opened when the
// scale changes. Rendered lines are kept in a bounded cache.
#pragma once

#include <SDL.h>

#include <array>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/runtime/art.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace ardessa {

class TextPainter {
public:
    // The fonts of `art`, which outlives the painter, from `assets_dir`.
    TextPainter(SDL_Renderer* renderer, const ArtList& art, std::string assets_dir, std::size_t cache_limit = 256);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Output pixels per logical pixel; fonts follow it.
    void set_scale(float scale);

    // Draws a text command: each '\n'-separated line aligned on its own, in
    // the renderer's logical coordinates.
    void draw(const DrawCommand& text);

    // The same in output pixels (the scale's), each line at whole pixels, so
    // that its texture is copied one to one.
    void draw_pixels(const DrawCommand& text);
    // Where draw_pixels puts the text's lines: the rectangle around them.
    // Rasterises the lines into the cache; empty for a text with none.
    SDL_Rect pixel_bounds(const DrawCommand& text);

    std::size_t cached() const { return lru_.size(); }
    // Forgets every rendered line (their textures were lost with the device).
    void drop_lines() {
        index_.clear();
        lru_.clear();
    }

private:
    struct Line {
        std::string key;
        sdl::Texture texture;
        int width = 0;  // output pixels
        int height = 0;
    };
    struct Face {
        sdl::FontHandle font;
        int pixel_size = 0;
        bool tried = false;
    };
    TTF_Font* font(Font f);
    const Line* line(Font f, const std::string& text, Color color);
    // Calls `place(line, rect)` for each line of the text in output pixels;
    // `line` is null for a line whose font is missing.
    template <class Place>
    void layout_pixels(const DrawCommand& c, Place place);

    SDL_Renderer* renderer_;
    const ArtList* art_;
    std::string assets_dir_;
    std::size_t cache_limit_;
    float scale_ = 1.0f;
    bool ttf_ready_ = false;
    std::array<Face, 3> faces_;
    std::list<Line> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Line>::iterator> index_;
};

}  // namespace ardessa
