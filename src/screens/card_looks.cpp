#include "screens/card_looks.hpp"

#include <array>

namespace ardessa {

Color card_color(int i) {
    // Orange, sky blue, reddish purple, bluish green: four that stay apart
    // for every common kind of colour blindness.
    static constexpr std::array<Color, 4> kColors = {Color{240, 168, 24, 255}, Color{96, 190, 240, 255},
                                                     Color{226, 140, 190, 255}, Color{40, 190, 140, 255}};
    return kColors[static_cast<std::size_t>(look_colour(card_look(i)))];
}

}  // namespace ardessa
