// Every file the forge writes, named relative to its output folder. The build
// lists the same names as the outputs of the forge's build step, so a file that
// goes missing is made again; the forge writes exactly these.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace forge {

// The app icon's pixel sizes, smallest first.
std::span<const int> icon_sizes();
std::string icon_file(int size);  // "icons/ardessa-<size>.png"
// The icon a phone may crop to its own shape: the emblem inside the middle
// four fifths, on a ground that fills the square.
inline constexpr int kMaskableIconSize = 512;
std::string maskable_icon_file();  // "icons/ardessa-maskable-512.png"

// The font files the game loads, each once, as the catalogue names them ("fonts/<file>").
std::vector<std::string> font_files();

// Fonts, sprites, sounds and icons, in a stable order, each named once.
std::vector<std::string> forge_outputs();

}  // namespace forge
