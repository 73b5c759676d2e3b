// The window's drawing path without a window: a software renderer on a
// memory surface with the window's frame compositor, so that what a frame
// puts on the screen can be read back pixel by pixel.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/frame_compositor.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {

class SoftwareOutput {
public:
    // The game's art from `assets_dir`.
    SoftwareOutput(const std::string& assets_dir, int width = 960, int height = 640, bool keep_canvas = true);
    // The art of `art` (which outlives the output) from `assets_dir`.
    SoftwareOutput(const ArtList& art, const std::string& assets_dir, int width = 960, int height = 640,
                   bool keep_canvas = true);
    ~SoftwareOutput();
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;

    bool ok() const { return compositor_ != nullptr; }
    Presented show(const DrawList& list) { return compositor_->show(list); }
    FrameCompositor& compositor() { return *compositor_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // What the output holds now.
    Pixels pixels() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameCompositor> compositor_;
};

}  // namespace ardessa::test
