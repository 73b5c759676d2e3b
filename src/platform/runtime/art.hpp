// What the runtime knows of the game's art: an image's frames and the
// geometry that places it and bounds its touches, the fonts a text may be
// drawn in, and the list of every image, sound and font with its file. Which
// images, sounds and fonts there are is the game's (its catalogue): app/
// hands the list to the front ends, which draw and play from it alone and
// know no name in it.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace ardessa {

struct SpriteInfo {
    std::string name;
    int frames = 1;
    int width = 0;  // logical pixels of one frame
    int height = 0;
    int origin_x = 0;  // the point of the image placed at the object's position
    int origin_y = 0;
};

enum class Font { Body, Title, Meter };

struct SoundInfo {
    std::string_view name;
    std::string_view file;  // relative to the assets folder
    bool music = false;
};

struct FontInfo {
    Font font;
    std::string_view file;  // relative to the assets folder
    int size;               // logical pixel height used for rasterising
    int line_height;        // distance between the tops of two lines
};

// Every image, sound and font the game may ask for, with its file (relative
// to the assets folder) and its sizes. The tables it points into outlive it.
struct ArtList {
    std::span<const SpriteInfo> sprites;  // names unique
    std::span<const SoundInfo> sounds;
    std::span<const FontInfo> fonts;  // one for each Font
    // The folder of the images: a sprite's frames side by side in
    // <sprite_folder>/<name>.png.
    std::string_view sprite_folder;
    // The window's icon.
    std::string_view icon;

    // nullptr for a name that is not in the list.
    const SpriteInfo* find_sprite(std::string_view name) const {
        const auto it =
            std::find_if(sprites.begin(), sprites.end(), [&](const SpriteInfo& s) { return s.name == name; });
        return it == sprites.end() ? nullptr : &*it;
    }
    const SoundInfo* find_sound(std::string_view name) const {
        const auto it = std::find_if(sounds.begin(), sounds.end(), [&](const SoundInfo& s) { return s.name == name; });
        return it == sounds.end() ? nullptr : &*it;
    }
    // The font's entry; the first font's for one the list lacks.
    const FontInfo& font(Font f) const {
        const auto it = std::find_if(fonts.begin(), fonts.end(), [&](const FontInfo& i) { return i.font == f; });
        return it == fonts.end() ? fonts.front() : *it;
    }
    std::string sprite_file(std::string_view name) const {
        std::string file(sprite_folder);
        file += '/';
        file += name;
        file += ".png";
        return file;
    }
};

}  // namespace ardessa
