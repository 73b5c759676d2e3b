#include "outputs.hpp"

#include <algorithm>

#include "assets/catalog.hpp"

namespace forge {
namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

void add_once(std::vector<std::string>& list, std::string name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
}

}  // namespace

std::span<const int> icon_sizes() { return kIconSizes; }

std::string icon_file(int size) { return "icons/ardessa-" + std::to_string(size) + ".png"; }

std::string maskable_icon_file() { return "icons/ardessa-maskable-" + std::to_string(kMaskableIconSize) + ".png"; }

std::vector<std::string> font_files() {
    std::vector<std::string> out;
    for (ardessa::Font f : {ardessa::Font::Body, ardessa::Font::Title, ardessa::Font::Meter})
        add_once(out, std::string(ardessa::font_info(f).file));
    return out;
}

std::vector<std::string> forge_outputs() {
    std::vector<std::string> out = font_files();
    for (const auto& s : ardessa::all_sprites()) add_once(out, ardessa::sprite_file(s.name));
    for (const auto& s : ardessa::all_sounds()) add_once(out, std::string(s.file));
    for (int size : kIconSizes) add_once(out, icon_file(size));
    add_once(out, maskable_icon_file());
    return out;
}

}  // namespace forge
