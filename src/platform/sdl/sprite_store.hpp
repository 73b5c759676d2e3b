// The textures of the sprites, one per sprite image. An image that is
// missing or damaged is reported once and then drawn as a placeholder of the
// size the art list gives it.
//
// Textures are made in one of two ways. At scale 0 they keep the files' own
// pixels (twice the logical size) and the renderer scales them as each frame
// copies them: the screenshots, whose bytes stay what they have always been.
// At a pixel scale (output pixels per logical pixel, the window's) each image
// is resampled once, from the file, to the size it is shown at, so that every
// frame copies its pixels one to one. Decoded pixels are freed as soon as
// their texture is made.
#pragma once

#include <SDL.h>

#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/runtime/art.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace ardessa {

// An image's file read on another thread before it is needed (the first
// frame's background, while the video system starts): its decoding then
// takes those pixels instead of reading the file itself.
class ImageReadAhead {
public:
    // Readies the image decoders and starts the read of the image of `info`
    // (of `art`, whose files are in `assets_dir`).
    ImageReadAhead(const ArtList& art, const std::string& assets_dir, const SpriteInfo& info);
    ~ImageReadAhead();
    ImageReadAhead(const ImageReadAhead&) = delete;
    ImageReadAhead& operator=(const ImageReadAhead&) = delete;

    // The pixels read for `info`, waiting for the read; once. Null for any
    // other image, a second time, or when the read failed: the file is then
    // read as ever, and a failure said as ever.
    sdl::Surface take(const SpriteInfo& info);
    const SpriteInfo& info() const { return *info_; }
    // Waits until the read is over: before a fork, whose child must not find
    // the reading thread's locks taken (the allocator's among them).
    void finish();

private:
    const SpriteInfo* info_;
    std::mutex mutex_;
    std::future<SDL_Surface*> read_;
};

class SpriteStore {
public:
    // An image decoded (and resampled) and ready to become a texture. Made
    // on any thread; only the texture needs the renderer's.
    struct Decoded {
        const SpriteInfo* info = nullptr;
        double scale = 0;
        sdl::Surface surface;  // null: it could not be loaded, `error` says why
        std::string error;
    };
    // Readies the image decoders; once, on one thread, before threads decode.
    // The store's constructor does it.
    static void ready_decoders();
    // Decodes the image of `info` (of `art`, whose files are in
    // `assets_dir`) for `scale` (0: the file's own pixels), from the pixels
    // `ahead` read where it read this one (at a pixel scale).
    static Decoded decode(const ArtList& art, const std::string& assets_dir, const SpriteInfo& info, double scale,
                          ImageReadAhead* ahead = nullptr);
    // The same for several images, on up to `threads` threads at once.
    static std::vector<Decoded> decode_all(const ArtList& art, const std::string& assets_dir,
                                           const std::vector<const SpriteInfo*>& infos, double scale, int threads,
                                           ImageReadAhead* ahead = nullptr);

    // The images of `art`, which outlives the store, from `assets_dir`.
    SpriteStore(SDL_Renderer* renderer, const ArtList& art, std::string assets_dir);

    // Textures are made for `scale` output pixels per logical pixel (0: the
    // files' own pixels). A new scale drops every texture.
    void set_scale(double scale);
    double scale() const { return scale_; }

    // Makes the textures of decoded images; those decoded for another scale,
    // or for a screen since left, are dropped.
    void adopt(std::vector<Decoded> images);
    // The images a screen uses: those of `now` that are not loaded are
    // loaded at once; those of `later` are decoded on other threads and
    // made into textures by collect(); every other image is released. Names
    // missing from the art list are skipped.
    void keep_only(std::span<const std::string> now, std::span<const std::string> later = {});
    // Makes textures of the images decoded on other threads so far; with
    // `wait`, first waits until all of them are.
    void collect(bool wait = false);
    // Forgets every texture (the device has lost them); each loads again
    // when it is next drawn.
    void clear() { images_.clear(); }

    // At scale 0: frame `frame` of the sprite with its origin at (x, y), in
    // the renderer's logical coordinates, at its logical size.
    void draw(const SpriteInfo& info, int frame, double x, double y);

    // At a pixel scale: where the frame lands, in output pixels, and drawing
    // it there. The size is the art list's size at the scale, whole pixels.
    SDL_Rect pixel_rect(const SpriteInfo& info, double x, double y) const;
    void draw_pixels(const SpriteInfo& info, int frame, double x, double y);

    // The mean colours along a whole-canvas image's edges (its left and
    // right ones, and its top and bottom ones), made once with its texture:
    // what bars beside it may be tinted with. nullopt for an image that is
    // not loaded, not canvas-sized, or could not be loaded.
    struct Edges {
        SDL_Color sides{0, 0, 0, 255};
        SDL_Color ends{0, 0, 0, 255};
    };
    std::optional<Edges> edges(const std::string& name) const;

    // Images held: textures, and images that could not be loaded.
    std::size_t loaded() const { return images_.size(); }
    bool holds(const std::string& name) const { return images_.count(name) != 0; }

private:
    struct Image {
        sdl::Texture texture;  // null: could not be loaded
        int width = 0;         // of the whole strip of frames
        int height = 0;
        std::optional<Edges> edges;
    };
    const Image& image(const SpriteInfo& info);
    Image make(Decoded d);

    SDL_Renderer* renderer_;
    const ArtList* art_;
    std::string assets_dir_;
    double scale_ = 0;
    std::unordered_map<std::string, Image> images_;
    std::unordered_set<std::string> wanted_;  // the screen's, while a screen has said
    std::vector<std::future<std::vector<Decoded>>> pending_;
};

// Frame size in output pixels of a sprite at a pixel scale (at least 1 x 1).
int scaled_length(int logical, double scale);

}  // namespace ardessa
