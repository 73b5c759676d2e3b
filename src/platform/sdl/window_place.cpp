#include "platform/sdl/window_place.hpp"

#include <cmath>

#include "platform/storage/ini_document.hpp"

namespace ardessa {

namespace {
constexpr const char* kSection = "window";
// Beyond any desktop: a place further out is a damaged file.
constexpr int kFarthest = 1 << 20;
}  // namespace

std::string window_place_text(const WindowPlace& p) {
    return "# Where the Ardessa window was when it was last moved, resized or closed.\n"
           "[window]\n"
           "x = " +
           std::to_string(p.x) + "\ny = " + std::to_string(p.y) + "\nwidth = " + std::to_string(p.width) +
           "\nheight = " + std::to_string(p.height) + "\nfullscreen = " + (p.fullscreen ? "1" : "0") + "\n";
}

std::optional<WindowPlace> parse_window_place(std::string_view text, std::string& why) {
    const IniDocument doc = IniDocument::parse(text);
    WindowPlace p;
    struct Field {
        const char* key;
        int* value;
        int low, high;
    };
    int fullscreen = 0;
    const Field fields[] = {
        {"x", &p.x, -kFarthest, kFarthest},
        {"y", &p.y, -kFarthest, kFarthest},
        {"width", &p.width, kMinWindowWidth, kMaxWindowLength},
        {"height", &p.height, kMinWindowHeight, kMaxWindowLength},
        {"fullscreen", &fullscreen, 0, 1},
    };
    for (const Field& f : fields) {
        if (!doc.contains(kSection, f.key)) {
            why = std::string("no number ") + f.key + " in [" + kSection + "]";
            return std::nullopt;
        }
        const double v = doc.read(kSection, f.key);
        if (v != std::floor(v) || v < f.low || v > f.high) {
            why = std::string(f.key) + " is not a whole number from " + std::to_string(f.low) + " to " +
                  std::to_string(f.high);
            return std::nullopt;
        }
        *f.value = static_cast<int>(v);
    }
    p.fullscreen = fullscreen == 1;
    return p;
}

bool on_a_display(const WindowPlace& p, std::span<const DisplayBounds> displays) {
    const long long cx = static_cast<long long>(p.x) + p.width / 2;
    const long long cy = static_cast<long long>(p.y) + p.height / 2;
    for (const DisplayBounds& d : displays)
        if (d.w > 0 && d.h > 0 && cx >= d.x && cx < static_cast<long long>(d.x) + d.w && cy >= d.y &&
            cy < static_cast<long long>(d.y) + d.h)
            return true;
    return false;
}

}  // namespace ardessa
