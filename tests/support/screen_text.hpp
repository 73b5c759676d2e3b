// The texts a frame draws, for tests of what a screen says and where.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalog.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/object.hpp"

namespace ardessa::test {

inline std::vector<DrawCommand> texts(const std::vector<DrawCommand>& draw) {
    std::vector<DrawCommand> out;
    for (const auto& c : draw)
        if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
    return out;
}

// Whether a text reads exactly `text`, or holds it (`part`).
inline bool shows(const std::vector<DrawCommand>& t, std::string_view text) {
    return std::any_of(t.begin(), t.end(), [&](const DrawCommand& c) { return c.name == text; });
}
inline bool shows_part(const std::vector<DrawCommand>& t, std::string_view part) {
    return std::any_of(t.begin(), t.end(), [&](const DrawCommand& c) { return c.name.find(part) != std::string::npos; });
}

// The box a text covers at most: its lines at a generous average advance of
// its font (a character of the bold body font is 9.5 px on average, of the
// meter font 14, of the title font 19).
inline Box text_box(const DrawCommand& c) {
    std::size_t lines = 1, longest = 0, at = 0;
    for (std::size_t nl; (nl = c.name.find('\n', at)) != std::string::npos; at = nl + 1, ++lines)
        longest = std::max(longest, nl - at);
    longest = std::max(longest, c.name.size() - at);
    const double advance = c.font == Font::Title ? 19 : c.font == Font::Meter ? 14 : 9.5;
    const double width = static_cast<double>(longest) * advance;
    const double left = c.align == Align::Center ? c.x - width / 2 : c.align == Align::Right ? c.x - width : c.x;
    return {left, c.y, left + width, c.y + static_cast<double>(lines) * font_info(c.font).line_height};
}

}  // namespace ardessa::test
