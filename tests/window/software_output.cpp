#include "window/software_output.hpp"

#include "assets/catalog.hpp"

namespace ardessa::test {

SoftwareOutput::SoftwareOutput(const std::string& assets_dir, int width, int height, bool keep_canvas)
    : SoftwareOutput(art_list(), assets_dir, width, height, keep_canvas) {}

SoftwareOutput::SoftwareOutput(const ArtList& art, const std::string& assets_dir, int width, int height,
                               bool keep_canvas) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    compositor_ = std::make_unique<FrameCompositor>(renderer_, art, assets_dir, keep_canvas);
}

SoftwareOutput::~SoftwareOutput() {
    compositor_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Pixels SoftwareOutput::pixels() const { return pixels_of(surface_); }

}  // namespace ardessa::test
