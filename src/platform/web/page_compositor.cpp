#include "platform/web/page_compositor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log_once.hpp"
#include "platform/runtime/frame_art.hpp"
#include "platform/runtime/text_layout.hpp"
#include "platform/web/page.hpp"

namespace ardessa {
namespace {

constexpr Color kBlack{0, 0, 0, 255};
// Widths remembered, at most (a frame shows a few dozen lines).
constexpr std::size_t kMaxWidths = 2048;

int frame_count(const SpriteInfo& info) { return info.frames > 0 ? info.frames : 1; }

// A length in output pixels at the scale, whole and at least 1.
int scaled_length(int logical, double scale) { return std::max(1, static_cast<int>(std::lround(logical * scale))); }

int font_px(const FontInfo& font, double scale) {
    return std::max(1, static_cast<int>(std::lround(font.size * scale)));
}

}  // namespace

PageCompositor::PageCompositor(const ArtList& art) : art_(&art) {
    for (const SpriteInfo& s : art.sprites) page::define_sprite(sprite_id(s), art.sprite_file(s.name), frame_count(s));
    for (const FontInfo& f : art.fonts) page::define_font(static_cast<int>(f.font), f.file);
}

// The sprite's place in the list, which the page knows it by.
int PageCompositor::sprite_id(const SpriteInfo& info) const { return static_cast<int>(&info - art_->sprites.data()); }

void PageCompositor::fit_output() {
    const int w = std::max(1, page::output_width()), h = std::max(1, page::output_height());
    if (w == out_w_ && h == out_h_) return;
    out_w_ = w;
    out_h_ = h;
    const CanvasRect r = canvas_rect(w, h);
    const bool new_scale = r.scale != rect_.scale;
    rect_ = r;
    whole_ = true;
    if (new_scale) {
        widths_.clear();
        ask_for_images(screen_sprites_);  // sharp at the new size; the old ones serve meanwhile
    }
}

void PageCompositor::ask_for_images(const std::vector<int>& ids) const {
    if (rect_.scale <= 0) return;
    const auto all = art_->sprites;
    for (const int id : ids) {
        const SpriteInfo& s = all[static_cast<std::size_t>(id)];
        page::load_sprite(id, scaled_length(s.width, rect_.scale), scaled_length(s.height, rect_.scale));
    }
}

void PageCompositor::use_sprites(std::span<const std::string> names, const DrawList& first) {
    fit_output();
    std::vector<int> all;
    for (const SpriteInfo* s : sprites_drawn(*art_, first.commands())) all.push_back(sprite_id(*s));
    for (const std::string& n : names)
        if (const SpriteInfo* s = art_->find_sprite(n))
            if (std::find(all.begin(), all.end(), sprite_id(*s)) == all.end()) all.push_back(sprite_id(*s));
    screen_sprites_ = all;
    page::keep_sprites(all.data(), static_cast<int>(all.size()));
    ask_for_images(all);  // in this order: the first frame's come first
}

bool PageCompositor::ready(const DrawList& list) {
    bool text = false;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::Text) text = true;
        if (c.kind != DrawCommand::Kind::Sprite) continue;
        if (const SpriteInfo* s = art_->find_sprite(c.name); s && !page::sprite_ready(sprite_id(*s))) return false;
    }
    if (text)
        for (const FontInfo& f : art_->fonts)
            if (!page::font_ready(static_cast<int>(f.font))) return false;
    return true;
}

int PageCompositor::line_width(Font font, int px, const std::string& line) {
    std::string key;
    key.reserve(line.size() + 8);
    key += static_cast<char>('0' + static_cast<int>(font));
    key += std::to_string(px);
    key += ':';
    key += line;
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    // Whole pixels, as a line rendered into an image of its own would be.
    const int w = static_cast<int>(std::ceil(page::text_width(static_cast<int>(font), px, line.c_str())));
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

std::vector<PageCompositor::TextLine> PageCompositor::lines(const DrawCommand& c) {
    std::vector<TextLine> out;
    const FontInfo& info = art_->font(c.font);
    const double s = rect_.scale;
    const int px = font_px(info, s);
    const int h = page::font_height(static_cast<int>(c.font), px);
    for_each_text_row(c.name, [&](int row, std::string_view line) {
        const int w = line_width(c.font, px, std::string(line));
        const double left = aligned_left(c.x * s, w, c.align);
        const double top = (c.y + row * info.line_height) * s;
        out.push_back({line.data(), line.size(),
                       PixelRect{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), w, h}, px});
    });
    return out;
}

PixelRect PageCompositor::bounds(const DrawCommand& c) {
    const double s = rect_.scale;
    switch (c.kind) {
        case DrawCommand::Kind::Sprite:
            if (const SpriteInfo* info = art_->find_sprite(c.name))
                return {static_cast<int>(std::lround((c.x - info->origin_x) * s)),
                        static_cast<int>(std::lround((c.y - info->origin_y) * s)), scaled_length(info->width, s),
                        scaled_length(info->height, s)};
            return {};
        case DrawCommand::Kind::Text: {
            PixelRect all;
            for (const TextLine& l : lines(c)) all = unite(all, l.rect);
            return all;
        }
        case DrawCommand::Kind::Rect:
            return rect_pixels(c, s);
    }
    return {};
}

void PageCompositor::draw(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Sprite:
            if (const SpriteInfo* info = art_->find_sprite(c.name)) {
                const PixelRect r = bounds(c);
                const int frames = frame_count(*info);
                page::draw_sprite(sprite_id(*info), ((c.frame % frames) + frames) % frames, r.x, r.y, r.w, r.h);
            } else {
                log_error_once("unknown-sprite:" + c.name, "no sprite named " + c.name + " in the art list");
            }
            break;
        case DrawCommand::Kind::Text: {
            const int font = static_cast<int>(c.font);
            for (const TextLine& l : lines(c)) {
                const std::string text(l.text, l.length);
                page::draw_text(font, l.px, text.c_str(), l.rect.x, l.rect.y + page::font_ascent(font, l.px), c.color);
            }
            break;
        }
        case DrawCommand::Kind::Rect:
            if (const PixelRect r = bounds(c); !r.empty()) page::fill_rect(r.x, r.y, r.w, r.h, c.color);
            break;
    }
}

Color PageCompositor::bars_for(const std::vector<DrawCommand>& commands) const {
    if (rect_.w == out_w_ && rect_.h == out_h_) return kBlack;  // no bars
    const SpriteInfo* background = background_sprite(*art_, commands);
    const std::optional<Color> edges =
        background ? page::sprite_edges(sprite_id(*background), rect_.w < out_w_) : std::nullopt;
    return edges ? bar_tone(*edges) : kBlack;
}

Presented PageCompositor::show(const DrawList& list) {
    fit_output();
    if (page::take_stale()) whole_ = true;  // an image a shown frame lacked has come
    const std::vector<DrawCommand>& now = list.commands();
    if (const Color bars = bars_for(now); !(bars == bars_)) {
        bars_ = bars;
        whole_ = true;
    }
    if (!whole_ && now == last_) return Presented::Nothing;
    std::vector<PixelRect> now_bounds;
    now_bounds.reserve(now.size());
    for (const DrawCommand& c : now) now_bounds.push_back(bounds(c));

    const PixelRect canvas{0, 0, rect_.w, rect_.h};
    bool whole = whole_;
    redrawn_.clear();
    if (!whole) {
        redrawn_ = changed_regions(last_, last_bounds_, now, now_bounds, canvas);
        whole = cheaper_whole(redrawn_, canvas);
    }
    if (whole) {
        page::place_canvas(rect_.x, rect_.y, rect_.w, rect_.h, bars_);
        redrawn_.assign(1, canvas);
    }
    for (const PixelRect& r : redrawn_) {
        page::begin_region(r.x, r.y, r.w, r.h);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (intersects(now_bounds[i], r)) draw(now[i]);
        page::end_region();
    }
    last_ = now;
    last_bounds_ = std::move(now_bounds);
    whole_ = false;
    return whole ? Presented::Whole : Presented::Part;
}

}  // namespace ardessa
