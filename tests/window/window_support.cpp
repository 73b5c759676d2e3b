#include "window/window_support.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "assets/catalog.hpp"
#include "support/harness.hpp"

namespace ardessa::test {

CommandResult run_command(const std::string& command) {
    CommandResult r;
    FILE* pipe = ::popen(bounded(command, 120).c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!r.output.empty() && (r.output.back() == '\n' || r.output.back() == '\r')) r.output.pop_back();
    return r;
}

bool wait_until(const std::function<bool()>& done, int max_ms) {
    for (int waited = 0;; waited += 10) {
        if (done()) return true;
        if (waited >= max_ms) return false;
        SDL_Delay(10);
    }
}

bool wait_for_file(const std::filesystem::path& path, int max_ms) {
    return wait_until([&] { return std::filesystem::exists(path); }, max_ms);
}

Pixels read_png(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {};
    Pixels p = pixels_of(loaded);
    SDL_FreeSurface(loaded);
    return p;
}

Pixels pixels_of(SDL_Surface* surface) {
    Pixels p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.argb.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) p.argb[static_cast<std::size_t>(y) * s->w + x] = row[x];
    }
    SDL_FreeSurface(s);
    return p;
}

Pixels grab_window(const std::string& window_id) {
    Pixels p;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return p;
    const ::Window w = std::stoul(window_id);
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, w, &a) && a.width > 0 && a.height > 0) {
        if (XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                    AllPlanes, ZPixmap)) {
            p.width = a.width;
            p.height = a.height;
            p.argb.resize(static_cast<std::size_t>(a.width) * a.height);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    const unsigned long v = XGetPixel(img, x, y);
                    const auto part = [&](unsigned long mask) {
                        if (!mask) return 0u;
                        int shift = 0;
                        while (!((mask >> shift) & 1)) ++shift;
                        return static_cast<unsigned>((v & mask) >> shift) & 0xffu;
                    };
                    p.argb[static_cast<std::size_t>(y) * a.width + x] =
                        0xff000000u | part(img->red_mask) << 16 | part(img->green_mask) << 8 | part(img->blue_mask);
                }
            XDestroyImage(img);
        }
    }
    XCloseDisplay(d);
    return p;
}

MinSize window_min_size(const std::string& window_id) {
    MinSize m;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return m;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(d, std::stoul(window_id), &hints, &supplied) && (hints.flags & PMinSize)) {
        m.width = hints.min_width;
        m.height = hints.min_height;
    }
    XCloseDisplay(d);
    return m;
}

bool ask_window_to_close(const std::string& window_id) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const ::Window w = std::stoul(window_id);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return sent != 0;
}

Extent extent_of(const Pixels& p, int rx1, int ry1, int rx2, int ry2, std::uint32_t background) {
    Extent e{rx2 + 1, ry2 + 1, -1, -1};
    for (int y = ry1; y <= ry2; ++y)
        for (int x = rx1; x <= rx2; ++x)
            if (p.rgb(x, y) != (background & 0xffffff)) {
                e.x1 = std::min(e.x1, x);
                e.y1 = std::min(e.y1, y);
                e.x2 = std::max(e.x2, x);
                e.y2 = std::max(e.y2, y);
            }
    if (e.x2 < 0) return Extent{};
    return e;
}

void write_sprite_png(const std::filesystem::path& path, int w, int h, const std::vector<std::uint32_t>& colours) {
    std::filesystem::create_directories(path.parent_path());
    const int frames = static_cast<int>(colours.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * frames, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int k = 0; k < frames; ++k) {
        const SDL_Rect r{k * w, 0, w, h};
        SDL_FillRect(s, &r, 0xff000000u | colours[static_cast<std::size_t>(k)]);
    }
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
}

void copy_fonts(const std::filesystem::path& assets) {
    for (Font f : {Font::Body, Font::Title, Font::Meter}) {
        const std::filesystem::path rel(std::string(font_info(f).file));
        const std::filesystem::path dst = assets / rel;
        std::filesystem::create_directories(dst.parent_path());
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(ARDESSA_DEJAVU_DIR) / rel.filename(), dst,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

}  // namespace ardessa::test
