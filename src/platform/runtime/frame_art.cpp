#include "platform/runtime/frame_art.hpp"

#include <algorithm>
#include <cmath>

namespace ardessa {

std::vector<const SpriteInfo*> sprites_drawn(const ArtList& art, const std::vector<DrawCommand>& commands) {
    std::vector<const SpriteInfo*> out;
    for (const DrawCommand& c : commands)
        if (const SpriteInfo* info = c.kind == DrawCommand::Kind::Sprite ? art.find_sprite(c.name) : nullptr;
            info && std::find(out.begin(), out.end(), info) == out.end())
            out.push_back(info);
    return out;
}

const SpriteInfo* background_sprite(const ArtList& art, const std::vector<DrawCommand>& commands) {
    if (commands.empty() || commands.front().kind != DrawCommand::Kind::Sprite) return nullptr;
    const DrawCommand& first = commands.front();
    const SpriteInfo* info = art.find_sprite(first.name);
    if (!info || first.x != info->origin_x || first.y != info->origin_y) return nullptr;
    return info;
}

Color bar_tone(Color edge) {
    const auto shade = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * kBarShade)); };
    return Color{shade(edge.r), shade(edge.g), shade(edge.b), 255};
}

}  // namespace ardessa
