// How a text command lays out, the same for every front end: a row per line
// of its text (an empty line keeps its row but draws nothing), each row's
// left edge found from the command's x by its alignment.
#pragma once

#include <string_view>

#include "platform/runtime/draw_list.hpp"

namespace ardessa {

// Calls `row_text(row, line)` for each non-empty line of `text`, by its row.
template <class RowText>
void for_each_text_row(std::string_view text, RowText row_text) {
    std::size_t start = 0;
    for (int row = 0; start <= text.size(); ++row) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty()) row_text(row, line);
    }
}

// The left edge of a row `width` wide whose anchor is `x`.
constexpr double aligned_left(double x, double width, Align align) {
    if (align == Align::Center) return x - width / 2;
    if (align == Align::Right) return x - width;
    return x;
}

}  // namespace ardessa
