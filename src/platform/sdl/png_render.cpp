// Screenshots without a display: a software renderer drawing into a memory
// surface. The same draw list always gives the same bytes.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/log.hpp"
#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace ardessa {

bool render_png_scaled(const DrawList& list, const ArtList& art, const std::string& assets_dir, const std::string& path,
                       int width, int height) {
    if (width <= 0 || height <= 0) {
        log_error("screenshot size must be positive");
        return false;
    }
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        log_error(std::string("cannot make a screenshot surface: ") + SDL_GetError());
        return false;
    }
    {
        sdl::Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            log_error(std::string("cannot make a software renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RenderSetLogicalSize(renderer.get(), kCanvasWidth, kCanvasHeight);
        DrawListRenderer painter(renderer.get(), art, assets_dir);
        painter.render(list);
        SDL_RenderPresent(renderer.get());
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log_error("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool render_png(const DrawList& list, const ArtList& art, const std::string& assets_dir, const std::string& path) {
    return render_png_scaled(list, art, assets_dir, path, kCanvasWidth, kCanvasHeight);
}

}  // namespace ardessa
