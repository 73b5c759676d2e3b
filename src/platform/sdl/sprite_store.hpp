// The textures of the sprites, one per sprite image, loaded on first use.
// An image that is missing or damaged is reported once and then drawn as a
// placeholder of the catalogue size.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "assets/catalog.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace ardessa {

class SpriteStore {
public:
    SpriteStore(SDL_Renderer* renderer, std::string assets_dir);

    // Draws frame `frame` of the sprite with its origin at (x, y), at its
    // logical size.
    void draw(const SpriteInfo& info, int frame, double x, double y);

private:
    struct Image {
        sdl::Texture texture;  // null: could not be loaded
        int width = 0;
        int height = 0;
    };
    const Image& image(const SpriteInfo& info);

    SDL_Renderer* renderer_;
    std::string assets_dir_;
    std::unordered_map<std::string, Image> images_;
};

}  // namespace ardessa
