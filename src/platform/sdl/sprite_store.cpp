#include "platform/sdl/sprite_store.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "platform/log_once.hpp"
#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/image_scaler.hpp"
#include "platform/sdl/placeholder.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

int scaled_length(int logical, double scale) { return std::max(1, static_cast<int>(std::lround(logical * scale))); }

namespace {

std::string image_path(const ArtList& art, const std::string& assets_dir, const SpriteInfo& info) {
    return utf8_of_path(path_of_utf8(assets_dir) / path_of_utf8(art.sprite_file(info.name)));
}

int frame_count(const SpriteInfo& info) { return info.frames > 0 ? info.frames : 1; }

// Whether the resampler can read the pixels as they are: 32 bits, alpha in
// the top byte (the order of the colour bytes does not matter to it).
bool resamplable(const SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && s->format->Amask == 0xff000000u && !SDL_MUSTLOCK(s);
}

// The file's frames, each resampled to the frame size at `scale`, side by
// side in a new image.
sdl::Surface resample_frames(sdl::Surface raw, const SpriteInfo& info, double scale, std::string& error) {
    sdl::Surface src = std::move(raw);
    if (!resamplable(src.get())) {
        src.reset(SDL_ConvertSurfaceFormat(src.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!src) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    const int frames = frame_count(info);
    // Frames sit side by side; the frame width comes from the image itself so
    // that replacement art at another scale still lines up.
    const int fw = src->w / frames;
    const int w = scaled_length(info.width, scale), h = scaled_length(info.height, scale);
    if (fw < 1) {
        error = "narrower than its " + std::to_string(frames) + " frames";
        return nullptr;
    }
    if (fw == w && src->w == w * frames && src->h == h) return src;  // already at the size shown
    sdl::Surface out(SDL_CreateRGBSurfaceWithFormat(0, w * frames, h, 32, src->format->format));
    if (!out) {
        error = SDL_GetError();
        return nullptr;
    }
    auto* from = static_cast<std::uint32_t*>(src->pixels);
    auto* to = static_cast<std::uint32_t*>(out->pixels);
    const int from_stride = src->pitch / 4, to_stride = out->pitch / 4;
    for (int k = 0; k < frames; ++k) resample({from + k * fw, fw, src->h, from_stride}, {to + k * w, w, h, to_stride});
    return out;
}

// The alpha-weighted mean colour of a band along two opposite edges of the
// first frame: the left and right ones (`sides`), or the top and bottom.
SDL_Color edge_mean(const SDL_Surface* s, int frame_width, bool sides) {
    const int band = std::max(1, std::min(frame_width, s->h) / 64);
    double r = 0, g = 0, b = 0, a = 0;
    const auto add = [&](int x, int y) {
        std::uint32_t px = 0;
        std::memcpy(&px,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4, 4);
        Uint8 pr = 0, pg = 0, pb = 0, pa = 0;
        SDL_GetRGBA(px, s->format, &pr, &pg, &pb, &pa);
        r += static_cast<double>(pr) * pa;
        g += static_cast<double>(pg) * pa;
        b += static_cast<double>(pb) * pa;
        a += pa;
    };
    for (int k = 0; k < band; ++k) {
        if (sides) {
            for (int y = 0; y < s->h; ++y) {
                add(k, y);
                add(frame_width - 1 - k, y);
            }
        } else {
            for (int x = 0; x < frame_width; ++x) {
                add(x, k);
                add(x, s->h - 1 - k);
            }
        }
    }
    if (a <= 0) return SDL_Color{0, 0, 0, 255};
    const auto c = [&](double v) { return static_cast<Uint8>(std::clamp(std::lround(v / a), 0L, 255L)); };
    return SDL_Color{c(r), c(g), c(b), 255};
}

}  // namespace

ImageReadAhead::ImageReadAhead(const ArtList& art, const std::string& assets_dir, const SpriteInfo& info)
    : info_(&info) {
    SpriteStore::ready_decoders();
    try {
        read_ = std::async(std::launch::async, [path = image_path(art, assets_dir, info)] {
            // In the resampler's pixel format too (a file without alpha is
            // read as 24 bits): a conversion that no size of window changes.
            SDL_Surface* s = IMG_Load(path.c_str());
            if (s && !resamplable(s)) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = converted;
            }
            // SDL keeps a thread's error text until told: not for a thread it did not make.
            SDL_TLSCleanup();
            return s;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the image is read where it is decoded.
    }
}

ImageReadAhead::~ImageReadAhead() {
    if (read_.valid()) SDL_FreeSurface(read_.get());
}

void ImageReadAhead::finish() {
    const std::lock_guard lock(mutex_);
    if (read_.valid()) read_.wait();
}

sdl::Surface ImageReadAhead::take(const SpriteInfo& info) {
    const std::lock_guard lock(mutex_);
    if (&info != info_ || !read_.valid()) return nullptr;
    return sdl::Surface(read_.get());
}

SpriteStore::Decoded SpriteStore::decode(const ArtList& art, const std::string& assets_dir, const SpriteInfo& info,
                                         double scale, ImageReadAhead* ahead) {
    Decoded d;
    d.info = &info;
    d.scale = scale;
    // At scale 0 the file's own pixels are kept, in the file's own format.
    sdl::Surface raw = ahead && scale > 0 ? ahead->take(info) : nullptr;
    if (!raw) raw.reset(IMG_Load(image_path(art, assets_dir, info).c_str()));
    if (!raw) {
        d.error = IMG_GetError();
        return d;
    }
    if (scale <= 0) {
        d.surface = std::move(raw);
        return d;
    }
    d.surface = resample_frames(std::move(raw), info, scale, d.error);
    return d;
}

std::vector<SpriteStore::Decoded> SpriteStore::decode_all(const ArtList& art, const std::string& assets_dir,
                                                          const std::vector<const SpriteInfo*>& infos, double scale,
                                                          int threads, ImageReadAhead* ahead) {
    std::vector<Decoded> out(infos.size());
    if (infos.empty()) return out;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < infos.size();)
            out[i] = decode(art, assets_dir, *infos[i], scale, ahead);
    };
    std::vector<std::thread> pool;
    const std::size_t helpers = std::min(infos.size(), static_cast<std::size_t>(std::max(threads, 1))) - 1;
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            pool.emplace_back([&] {
                work();
                SDL_TLSCleanup();  // each failed file's error text, kept by SDL for the thread
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the rest is done here
        }
    }
    work();
    for (std::thread& t : pool) t.join();
    return out;
}

void SpriteStore::ready_decoders() {
    IMG_Init(IMG_INIT_PNG);
    // SDL works out what the processor can do the first time it is asked,
    // with no lock: asked by the decoding threads and by the audio's start
    // at once, it answered one of them half-made, the audio took the
    // processor for one without SSE2, chose no sample converter, and every
    // sound of that launch failed to load. Asked here first, before any
    // thread starts, the answer is whole for all.
    SDL_HasSSE2();
}

SpriteStore::SpriteStore(SDL_Renderer* renderer, const ArtList& art, std::string assets_dir)
    : renderer_(renderer), art_(&art), assets_dir_(std::move(assets_dir)) {
    ready_decoders();
}

void SpriteStore::set_scale(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 0;
    if (scale == scale_) return;
    scale_ = scale;
    images_.clear();
}

SpriteStore::Image SpriteStore::make(Decoded d) {
    Image img;
    const std::string path = image_path(*art_, assets_dir_, *d.info);
    if (!d.surface) {
        log_error_once("sprite:" + path, "cannot load image " + path + " (" + d.error + "); drawing a placeholder");
        return img;
    }
    img.texture.reset(SDL_CreateTextureFromSurface(renderer_, d.surface.get()));
    if (!img.texture) {
        log_error_once("sprite:" + path, "cannot make a texture of " + path + " (" + SDL_GetError() + ")");
        return img;
    }
    img.width = d.surface->w;
    img.height = d.surface->h;
    SDL_Surface* surface = d.surface.get();
    if (d.info->width >= kCanvasWidth && d.info->height >= kCanvasHeight && surface->format->BytesPerPixel == 4 &&
        SDL_LockSurface(surface) == 0) {
        const int fw = surface->w / frame_count(*d.info);
        img.edges = Edges{edge_mean(surface, fw, true), edge_mean(surface, fw, false)};
        SDL_UnlockSurface(surface);
    }
    // At the files' own pixels the images are drawn at twice their shown
    // size: smooth scaling keeps them clean at any window size. Made at the
    // size shown, they are copied pixel for pixel.
    SDL_SetTextureScaleMode(img.texture.get(), scale_ > 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(img.texture.get(), SDL_BLENDMODE_BLEND);
    return img;
}

void SpriteStore::adopt(std::vector<Decoded> images) {
    for (Decoded& d : images) {
        if (!d.info || d.scale != scale_ || images_.count(d.info->name)) continue;
        if (!wanted_.empty() && !wanted_.count(d.info->name)) continue;
        const std::string name = d.info->name;
        images_.emplace(name, make(std::move(d)));
    }
}

namespace {

int decoding_threads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4); }

// Decodes in batches handed to `take` as each is done, so that the decoded
// pixels of a whole screen are never held at once.
template <class Take>
void decode_in_batches(const ArtList& art, const std::string& assets_dir, const std::vector<const SpriteInfo*>& infos,
                       double scale, int threads, Take take) {
    const std::size_t batch = 2 * static_cast<std::size_t>(threads);
    for (std::size_t i = 0; i < infos.size(); i += batch) {
        const auto first = infos.begin() + static_cast<std::ptrdiff_t>(i);
        const auto last = infos.begin() + static_cast<std::ptrdiff_t>(std::min(infos.size(), i + batch));
        take(SpriteStore::decode_all(art, assets_dir, std::vector<const SpriteInfo*>(first, last), scale, threads));
    }
}

}  // namespace

void SpriteStore::keep_only(std::span<const std::string> now, std::span<const std::string> later) {
    wanted_.clear();
    wanted_.insert(now.begin(), now.end());
    wanted_.insert(later.begin(), later.end());
    std::erase_if(images_, [&](const auto& entry) { return wanted_.count(entry.first) == 0; });
    const auto missing = [&](std::span<const std::string> names, const std::unordered_set<std::string>& skip) {
        std::vector<const SpriteInfo*> out;
        std::unordered_set<std::string> seen;
        for (const std::string& n : names)
            if (const SpriteInfo* info = art_->find_sprite(n);
                info && !images_.count(n) && !skip.count(n) && seen.insert(n).second)
                out.push_back(info);
        return out;
    };
    const std::vector<const SpriteInfo*> at_once = missing(now, {});
    decode_in_batches(*art_, assets_dir_, at_once, scale_, decoding_threads(),
                      [this](std::vector<Decoded> d) { adopt(std::move(d)); });
    const std::unordered_set<std::string> done(now.begin(), now.end());
    std::vector<const SpriteInfo*> rest = missing(later, done);
    if (rest.empty()) return;
    try {
        // Two threads: the frames go on meanwhile.
        pending_.push_back(std::async(std::launch::async, [art = art_, dir = assets_dir_, rest, scale = scale_] {
            std::vector<Decoded> all;
            decode_in_batches(*art, dir, rest, scale, 2, [&](std::vector<Decoded> d) {
                for (Decoded& one : d) all.push_back(std::move(one));
            });
            return all;
        }));
    } catch (const std::system_error&) {
        adopt(decode_all(*art_, assets_dir_, rest, scale_, 1));  // no thread to be had: here and now
    }
}

void SpriteStore::collect(bool wait) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (wait || it->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            adopt(it->get());
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

const SpriteStore::Image& SpriteStore::image(const SpriteInfo& info) {
    auto it = images_.find(info.name);
    if (it != images_.end()) return it->second;
    return images_.emplace(info.name, make(decode(*art_, assets_dir_, info, scale_))).first->second;
}

void SpriteStore::draw(const SpriteInfo& info, int frame, double x, double y) {
    const SDL_FRect dst{static_cast<float>(x - info.origin_x), static_cast<float>(y - info.origin_y),
                        static_cast<float>(info.width), static_cast<float>(info.height)};
    const Image& img = image(info);
    const int frames = frame_count(info);
    if (!img.texture) {
        draw_placeholder(renderer_, dst, frame);
        return;
    }
    const int fw = img.width / frames;
    const int k = ((frame % frames) + frames) % frames;
    const SDL_Rect src{k * fw, 0, fw, img.height};
    SDL_RenderCopyF(renderer_, img.texture.get(), &src, &dst);
}

std::optional<SpriteStore::Edges> SpriteStore::edges(const std::string& name) const {
    const auto it = images_.find(name);
    if (it == images_.end()) return std::nullopt;
    return it->second.edges;
}

SDL_Rect SpriteStore::pixel_rect(const SpriteInfo& info, double x, double y) const {
    return SDL_Rect{static_cast<int>(std::lround((x - info.origin_x) * scale_)),
                    static_cast<int>(std::lround((y - info.origin_y) * scale_)), scaled_length(info.width, scale_),
                    scaled_length(info.height, scale_)};
}

void SpriteStore::draw_pixels(const SpriteInfo& info, int frame, double x, double y) {
    const SDL_Rect dst = pixel_rect(info, x, y);
    const Image& img = image(info);
    const int frames = frame_count(info);
    if (!img.texture) {
        const SDL_FRect box{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                            static_cast<float>(dst.h)};
        draw_placeholder(renderer_, box, frame, static_cast<float>(scale_));
        return;
    }
    const int fw = img.width / frames;
    const int k = ((frame % frames) + frames) % frames;
    const SDL_Rect src{k * fw, 0, fw, img.height};
    SDL_RenderCopy(renderer_, img.texture.get(), &src, &dst);
}

}  // namespace ardessa
