#include "platform/sdl/sprite_store.hpp"

#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/log_once.hpp"
#include "platform/sdl/placeholder.hpp"

namespace ardessa {

SpriteStore::SpriteStore(SDL_Renderer* renderer, std::string assets_dir)
    : renderer_(renderer), assets_dir_(std::move(assets_dir)) {}

const SpriteStore::Image& SpriteStore::image(const SpriteInfo& info) {
    auto it = images_.find(info.name);
    if (it != images_.end()) return it->second;
    Image img;
    const std::string path = (std::filesystem::path(assets_dir_) / sprite_file(info.name)).string();
    sdl::Surface surface(IMG_Load(path.c_str()));
    if (!surface) {
        log_error_once("sprite:" + path,
                       "cannot load image " + path + " (" + IMG_GetError() + "); drawing a placeholder");
    } else {
        img.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!img.texture) {
            log_error_once("sprite:" + path, "cannot make a texture of " + path + " (" + SDL_GetError() + ")");
        } else {
            img.width = surface->w;
            img.height = surface->h;
            // The images are drawn at twice their shown size: smooth scaling
            // keeps them clean at the window's size, whatever it is.
            SDL_SetTextureScaleMode(img.texture.get(), SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(img.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    return images_.emplace(info.name, std::move(img)).first->second;
}

void SpriteStore::draw(const SpriteInfo& info, int frame, double x, double y) {
    const SDL_FRect dst{static_cast<float>(x - info.origin_x), static_cast<float>(y - info.origin_y),
                        static_cast<float>(info.width), static_cast<float>(info.height)};
    const Image& img = image(info);
    const int frames = info.frames > 0 ? info.frames : 1;
    if (!img.texture) {
        draw_placeholder(renderer_, dst, frame);
        return;
    }
    // Frames sit side by side; the frame width comes from the image itself so
    // that replacement art at another scale still lines up.
    const int fw = img.width / frames;
    const int k = ((frame % frames) + frames) % frames;
    const SDL_Rect src{k * fw, 0, fw, img.height};
    SDL_RenderCopyF(renderer_, img.texture.get(), &src, &dst);
}

}  // namespace ardessa
