#include "platform/sdl/frame_compositor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log.hpp"
#include "platform/log_once.hpp"
#include "platform/runtime/frame_art.hpp"
#include "platform/sdl/free_heap.hpp"

namespace ardessa {
namespace {

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

PixelRect to_pixels(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

std::vector<PixelRect> to_pixels(const std::vector<SDL_Rect>& rects) {
    std::vector<PixelRect> out;
    out.reserve(rects.size());
    for (const SDL_Rect& r : rects) out.push_back(to_pixels(r));
    return out;
}

}  // namespace

FrameCompositor::FrameCompositor(SDL_Renderer* renderer, const ArtList& art, std::string assets_dir, bool keep_canvas)
    : renderer_(renderer),
      art_(&art),
      sprites_(renderer, art, assets_dir),
      text_(renderer, art, assets_dir),
      keep_canvas_(keep_canvas) {}

void FrameCompositor::device_lost() {
    sprites_.clear();
    text_.drop_lines();
    canvas_.reset();
    direct_ = false;
    out_w_ = out_h_ = 0;  // the canvas is remade here
    whole_ = true;
    fit_output();
    load_screen(last_);
}

void FrameCompositor::load_screen(const std::vector<DrawCommand>& first) {
    std::vector<std::string> now;
    for (const DrawCommand& c : first)
        if (c.kind == DrawCommand::Kind::Sprite) now.push_back(c.name);
    sprites_.keep_only(now, screen_sprites_);
}

void FrameCompositor::use_sprites(std::span<const std::string> names, const DrawList* first) {
    fit_output();
    screen_sprites_.assign(names.begin(), names.end());
    load_screen(first ? first->commands() : std::vector<DrawCommand>{});
    release_free_heap();
}

void FrameCompositor::adopt(std::vector<SpriteStore::Decoded> images) {
    fit_output();
    sprites_.adopt(std::move(images));
    release_free_heap();
}

void FrameCompositor::fit_output() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) w = h = 1;
    if (w == out_w_ && h == out_h_ && (canvas_ || direct_)) return;
    out_w_ = w;
    out_h_ = h;
    const CanvasRect r = canvas_rect(w, h);
    const bool new_scale = r.scale != rect_.scale;
    const bool new_size = r.w != rect_.w || r.h != rect_.h;
    rect_ = r;
    whole_ = true;
    if (new_scale) {
        sprites_.set_scale(r.scale);
        text_.set_scale(static_cast<float>(r.scale));
        load_screen(last_);
    }
    if (canvas_ && !new_size) return;
    canvas_.reset(keep_canvas_
                      ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, r.w, r.h)
                      : nullptr);
    direct_ = !canvas_;
    if (direct_ && keep_canvas_)
        log_error_once("canvas-texture", std::string("cannot keep the canvas in a texture (") + SDL_GetError() +
                                             "); drawing every changed frame whole");
    else
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
}

SDL_Rect FrameCompositor::bounds(const DrawCommand& c) {
    const double s = rect_.scale;
    switch (c.kind) {
        case DrawCommand::Kind::Sprite:
            if (const SpriteInfo* info = art_->find_sprite(c.name)) return sprites_.pixel_rect(*info, c.x, c.y);
            return {0, 0, 0, 0};
        case DrawCommand::Kind::Text:
            return text_.pixel_bounds(c);
        case DrawCommand::Kind::Rect: {
            const PixelRect r = rect_pixels(c, s);
            return {r.x, r.y, r.w, r.h};
        }
    }
    return {0, 0, 0, 0};
}

void FrameCompositor::draw(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Sprite:
            if (const SpriteInfo* info = art_->find_sprite(c.name))
                sprites_.draw_pixels(*info, c.frame, c.x, c.y);
            else
                log_error_once("unknown-sprite:" + c.name, "no sprite named " + c.name + " in the art list");
            break;
        case DrawCommand::Kind::Text:
            text_.draw_pixels(c);
            break;
        case DrawCommand::Kind::Rect: {
            const SDL_Rect r = bounds(c);
            SDL_SetRenderDrawBlendMode(renderer_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            if (!empty(r)) SDL_RenderFillRect(renderer_, &r);
            break;
        }
    }
}

void FrameCompositor::draw_all(const std::vector<DrawCommand>& commands) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& c : commands) draw(c);
}

SDL_Color FrameCompositor::bars_for(const std::vector<DrawCommand>& commands) const {
    const SpriteInfo* background = background_sprite(*art_, commands);
    const auto edges = background ? sprites_.edges(background->name) : std::nullopt;
    if (!edges) return SDL_Color{0, 0, 0, 255};
    const SDL_Color e = rect_.w < out_w_ ? edges->sides : edges->ends;
    const Color c = bar_tone(Color{e.r, e.g, e.b, 255});
    return SDL_Color{c.r, c.g, c.b, 255};
}

void FrameCompositor::fill_bars() {
    const int right = rect_.x + rect_.w, bottom = rect_.y + rect_.h;
    const SDL_Rect bars[] = {{0, 0, rect_.x, out_h_},
                             {right, 0, out_w_ - right, out_h_},
                             {rect_.x, 0, rect_.w, rect_.y},
                             {rect_.x, bottom, rect_.w, out_h_ - bottom}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bar_.r, bar_.g, bar_.b, 255);
    for (const SDL_Rect& r : bars)
        if (!empty(r)) SDL_RenderFillRect(renderer_, &r);
}

Presented FrameCompositor::show(const DrawList& list) {
    fit_output();
    sprites_.collect();
    const std::vector<DrawCommand>& now = list.commands();
    if (!whole_ && now == last_) return Presented::Nothing;

    std::vector<SDL_Rect> now_bounds;
    now_bounds.reserve(now.size());
    for (const DrawCommand& c : now) now_bounds.push_back(bounds(c));

    bool whole = whole_ || direct_;
    redrawn_.clear();
    if (!whole) {
        const PixelRect canvas{0, 0, rect_.w, rect_.h};
        const std::vector<PixelRect> regions =
            changed_regions(last_, to_pixels(last_bounds_), now, to_pixels(now_bounds), canvas);
        for (const PixelRect& r : regions) redrawn_.push_back({r.x, r.y, r.w, r.h});
        whole = cheaper_whole(regions, canvas);
    }

    const bool bars = rect_.w != out_w_ || rect_.h != out_h_;
    if (direct_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect view{rect_.x, rect_.y, rect_.w, rect_.h};
        SDL_RenderSetViewport(renderer_, &view);
        for (const DrawCommand& c : now) draw(c);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        SDL_SetRenderTarget(renderer_, canvas_.get());
        if (whole) {
            redrawn_.assign(1, SDL_Rect{0, 0, rect_.w, rect_.h});
            draw_all(now);
        } else {
            for (const SDL_Rect& r : redrawn_) {
                SDL_RenderSetClipRect(renderer_, &r);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderFillRect(renderer_, &r);
                for (std::size_t i = 0; i < now.size(); ++i)
                    if (SDL_HasIntersection(&now_bounds[i], &r)) draw(now[i]);
            }
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        const SDL_Rect dst{rect_.x, rect_.y, rect_.w, rect_.h};
        SDL_RenderCopy(renderer_, canvas_.get(), nullptr, &dst);
    }
    if (bars) {
        // After the drawing, which has loaded the background if it was not.
        bar_ = bars_for(now);
        fill_bars();
    }
    SDL_RenderPresent(renderer_);
    last_ = now;
    last_bounds_ = std::move(now_bounds);
    whole_ = false;
    return whole ? Presented::Whole : Presented::Part;
}

}  // namespace ardessa
