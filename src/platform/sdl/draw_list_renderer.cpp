#include "platform/sdl/draw_list_renderer.hpp"

#include <algorithm>

#include "platform/log_once.hpp"

namespace ardessa {

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const ArtList& art, const std::string& assets_dir)
    : renderer_(renderer), art_(&art), sprites_(renderer, art, assets_dir), text_(renderer, art, assets_dir) {}

void DrawListRenderer::rect(const DrawCommand& c) {
    const float x1 = static_cast<float>(std::min(c.x, c.x2));
    const float y1 = static_cast<float>(std::min(c.y, c.y2));
    const float x2 = static_cast<float>(std::max(c.x, c.x2));
    const float y2 = static_cast<float>(std::max(c.y, c.y2));
    const SDL_FRect r{x1, y1, x2 - x1, y2 - y1};
    SDL_SetRenderDrawBlendMode(renderer_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void DrawListRenderer::render(const DrawList& list) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    text_.set_scale(std::min(sx, sy));

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                if (const SpriteInfo* info = art_->find_sprite(c.name))
                    sprites_.draw(*info, c.frame, c.x, c.y);
                else
                    log_error_once("unknown-sprite:" + c.name, "no sprite named " + c.name + " in the art list");
                break;
            case DrawCommand::Kind::Text:
                text_.draw(c);
                break;
            case DrawCommand::Kind::Rect:
                rect(c);
                break;
        }
    }
}

}  // namespace ardessa
