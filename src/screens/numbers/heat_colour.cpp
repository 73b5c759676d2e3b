#include "screens/numbers/heat_colour.hpp"

#include <algorithm>
#include <cmath>

namespace ardessa {
namespace {

// Seven steps of a purple-to-orange scale made for colour-blind readers, -3 to +3.
constexpr std::array<Color, 7> kSteps = {{
    {84, 39, 136, 255},
    {153, 142, 195, 255},
    {216, 218, 235, 255},
    {240, 240, 240, 255},
    {254, 224, 182, 255},
    {241, 163, 64, 255},
    {179, 88, 6, 255},
}};

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Relative luminance, from the sRGB channels made linear.
double luminance(Color c) {
    auto lin = [](std::uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

}  // namespace

Color heat_colour(double deviation) {
    if (!std::isfinite(deviation)) deviation = deviation > 0 ? kHeatReach : -kHeatReach;
    const double at = (std::clamp(deviation, -kHeatReach, kHeatReach) + kHeatReach) * 3 / kHeatReach;
    const auto i = static_cast<std::size_t>(std::min(5.0, std::floor(at)));
    const double t = at - static_cast<double>(i);
    const Color a = kSteps[i], b = kSteps[i + 1];
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), 255};
}

Color heat_ink(Color c) {
    // Whichever of a near-black and white contrasts more with the field: at
    // the worst field between them that is still above 4.5 to 1.
    constexpr Color kDark{10, 2, 4, 255}, kLight{255, 255, 255, 255};
    const double field = luminance(c);
    const double on_dark = (field + 0.05) / (luminance(kDark) + 0.05);
    const double on_light = (luminance(kLight) + 0.05) / (field + 0.05);
    return on_dark >= on_light ? kDark : kLight;
}

std::array<Color, 7> heat_steps() { return kSteps; }

}  // namespace ardessa
