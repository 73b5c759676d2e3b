#include "platform/sdl/text_painter.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "platform/log_once.hpp"
#include "platform/runtime/text_layout.hpp"
#include "platform/sdl/placeholder.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {
namespace {

std::size_t face_index(Font f) {
    switch (f) {
        case Font::Title:
            return 1;
        case Font::Meter:
            return 2;
        default:
            return 0;
    }
}

// Code points, for sizing the stand-in box of a text whose font is missing.
std::size_t glyph_count(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, const ArtList& art, std::string assets_dir, std::size_t cache_limit)
    : renderer_(renderer), art_(&art), assets_dir_(std::move(assets_dir)), cache_limit_(cache_limit ? cache_limit : 1) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) log_error_once("ttf-init", std::string("cannot start the font library: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
    index_.clear();
    lru_.clear();
    for (Face& f : faces_) f.font.reset();
    if (ttf_ready_) TTF_Quit();
}

void TextPainter::set_scale(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
    if (scale == scale_) return;
    scale_ = scale;
    // New pixel sizes: the old faces and every cached line are stale.
    for (Face& f : faces_) f = Face{};
    index_.clear();
    lru_.clear();
}

TTF_Font* TextPainter::font(Font f) {
    Face& face = faces_[face_index(f)];
    if (face.tried) return face.font.get();
    face.tried = true;
    if (!ttf_ready_) return nullptr;
    const FontInfo& info = art_->font(f);
    const std::string path = utf8_of_path(path_of_utf8(assets_dir_) / path_of_utf8(info.file));
    face.pixel_size = std::max(1, static_cast<int>(std::lround(info.size * scale_)));
    face.font.reset(TTF_OpenFont(path.c_str(), face.pixel_size));
    if (!face.font)
        log_error_once("font:" + path,
                       "cannot open font " + path + " (" + TTF_GetError() + "); drawing its texts as boxes");
    return face.font.get();
}

const TextPainter::Line* TextPainter::line(Font f, const std::string& text, Color color) {
    TTF_Font* ttf = font(f);
    if (!ttf) return nullptr;
    std::string key;
    key.reserve(text.size() + 8);
    key += static_cast<char>('0' + face_index(f));
    key += static_cast<char>(color.r);
    key += static_cast<char>(color.g);
    key += static_cast<char>(color.b);
    key += static_cast<char>(color.a);
    key += text;  // the scale is implied: a new scale empties the cache

    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &*it->second;
    }
    sdl::Surface surface(TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
    if (!surface) {
        log_error_once("text:" + text, "cannot render text \"" + text + "\" (" + TTF_GetError() + ")");
        return nullptr;
    }
    Line l;
    l.key = key;
    l.width = surface->w;
    l.height = surface->h;
    l.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!l.texture) return nullptr;
    SDL_SetTextureBlendMode(l.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(l.texture.get(), color.a);
    SDL_SetTextureScaleMode(l.texture.get(), SDL_ScaleModeLinear);

    while (lru_.size() >= cache_limit_) {
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    lru_.push_front(std::move(l));
    index_.emplace(key, lru_.begin());
    return &lru_.front();
}

void TextPainter::draw(const DrawCommand& c) {
    const FontInfo& info = art_->font(c.font);
    for_each_text_row(c.name, [&](int row, std::string_view row_text) {
        const std::string text(row_text);
        const float top = static_cast<float>(c.y) + static_cast<float>(row * info.line_height);
        const Line* l = line(c.font, text, c.color);
        float w = 0, h = 0;
        if (l) {
            w = static_cast<float>(l->width) / scale_;
            h = static_cast<float>(l->height) / scale_;
        } else {
            w = static_cast<float>(glyph_count(text)) * static_cast<float>(info.size) * 0.6f;
            h = static_cast<float>(info.size);
        }
        const auto left = static_cast<float>(aligned_left(c.x, w, c.align));
        const SDL_FRect dst{left, top, w, h};
        if (l)
            SDL_RenderCopyF(renderer_, l->texture.get(), nullptr, &dst);
        else
            draw_placeholder(renderer_, dst, -1);
    });
}

}  // namespace ardessa

namespace ardessa {

template <class Place>
void TextPainter::layout_pixels(const DrawCommand& c, Place place) {
    const FontInfo& info = art_->font(c.font);
    for_each_text_row(c.name, [&](int row, std::string_view row_text) {
        const std::string text(row_text);
        const Line* l = line(c.font, text, c.color);
        int w = 0, h = 0;
        if (l) {
            w = l->width;
            h = l->height;
        } else {
            w = static_cast<int>(
                std::lround(static_cast<float>(glyph_count(text)) * static_cast<float>(info.size) * 0.6f * scale_));
            h = static_cast<int>(std::lround(static_cast<float>(info.size) * scale_));
        }
        const double left = aligned_left(c.x * scale_, w, c.align);
        const double top = (c.y + row * info.line_height) * scale_;
        place(l, SDL_Rect{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), w, h});
    });
}

void TextPainter::draw_pixels(const DrawCommand& c) {
    layout_pixels(c, [&](const Line* l, const SDL_Rect& r) {
        if (l) {
            SDL_RenderCopy(renderer_, l->texture.get(), nullptr, &r);
        } else {
            const SDL_FRect box{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                static_cast<float>(r.h)};
            draw_placeholder(renderer_, box, -1, scale_);
        }
    });
}

SDL_Rect TextPainter::pixel_bounds(const DrawCommand& c) {
    SDL_Rect all{0, 0, 0, 0};
    layout_pixels(c, [&](const Line*, const SDL_Rect& r) {
        if (all.w <= 0 || all.h <= 0)
            all = r;
        else
            SDL_UnionRect(&all, &r, &all);
    });
    return all;
}

}  // namespace ardessa
