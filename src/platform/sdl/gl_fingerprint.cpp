// What the GL driver is, for the check of the renderer that is kept: the
// variables that steer GL, and the files of its libraries, drivers and cards.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/sdl/probe_memory.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;

// A file's identity: its size, its time and its inode (a package that
// replaces it gives it new ones), the file a link leads to.
std::string stamp(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return path.string() + ":-";
    return path.string() + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

// The identities of the files in a folder of drivers, by name. Not the
// folder's own time, which any file added or removed there changes.
std::string stamps_in(const fs::path& folder) {
    std::vector<std::string> lines;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        lines.push_back(stamp(it->path()));
    std::sort(lines.begin(), lines.end());
    std::string all = folder.string() + "\n";
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The first line of a small file (a card's vendor or device number, the
// NVIDIA driver's version), or "-".
std::string first_line(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return "-";
    return line;
}

// The GL libraries SDL loads, the vendor libraries they hand GL to, and
// what those load for a card.
constexpr std::array<const char*, 14> kGlLibraries = {
    "libGL.so.1",         "libGLX.so.0",    "libGLX_mesa.so.0", "libGLX_nvidia.so.0", "libGLX_indirect.so.0",
    "libGLdispatch.so.0", "libOpenGL.so.0", "libEGL.so.1",      "libEGL_mesa.so.0",   "libEGL_nvidia.so.0",
    "libGLESv2.so.2",     "libglapi.so.0",  "libgbm.so.1",      "libdrm.so.2"};

// The variables that say which GL driver loads, and how.
constexpr std::array<const char*, 18> kGlVariables = {"DISPLAY",
                                                      "WAYLAND_DISPLAY",
                                                      "LIBGL_ALWAYS_SOFTWARE",
                                                      "LIBGL_ALWAYS_INDIRECT",
                                                      "GALLIUM_DRIVER",
                                                      "MESA_LOADER_DRIVER_OVERRIDE",
                                                      "__GLX_VENDOR_LIBRARY_NAME",
                                                      "__EGL_VENDOR_LIBRARY_FILENAMES",
                                                      "__EGL_VENDOR_LIBRARY_DIRS",
                                                      "__NV_PRIME_RENDER_OFFLOAD",
                                                      "DRI_PRIME",
                                                      "LIBGL_DRIVERS_PATH",
                                                      "LD_LIBRARY_PATH",
                                                      "LD_PRELOAD",
                                                      "SDL_VIDEODRIVER",
                                                      "SDL_VIDEO_X11_FORCE_EGL",
                                                      "SDL_OPENGL_LIBRARY",
                                                      "SDL_OPENGL_ES_DRIVER"};


}  // namespace

GlDriverPlaces gl_driver_places() {
    GlDriverPlaces places;
    // Where SDL's library lies is where the GL libraries it loads lie too.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) != 0 && info.dli_fname)
        places.libs = fs::path(info.dli_fname).parent_path();
    if (places.libs.empty()) places.libs = "/usr/lib";
    return places;
}

std::string gl_driver_fingerprint(const GlDriverPlaces& places) {
    std::string all;
    for (const char* name : kGlVariables) {
        const char* v = std::getenv(name);
        all += std::string(name) + "=" + (v ? v : "") + "\n";
    }
    for (const char* name : kGlLibraries) all += stamp(places.libs / name) + "\n";
    // Mesa's drivers, and those of the folders the environment names.
    all += stamps_in(places.libs / "dri");
    if (const char* dirs = std::getenv("LIBGL_DRIVERS_PATH")) {
        std::string_view rest = dirs;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (const std::string_view dir = rest.substr(0, colon); !dir.empty()) all += stamps_in(fs::path(dir));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    all += stamps_in(places.root / "usr/share/glvnd/egl_vendor.d");
    all += stamps_in(places.root / "etc/glvnd/egl_vendor.d");
    // The cards: their device numbers and what they are (not the nodes'
    // times, which are those of the boot).
    std::vector<std::string> nodes;
    std::error_code ec;
    for (fs::directory_iterator it(places.root / "dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st {};
        std::string node = name + ":" + (::stat(it->path().c_str(), &st) == 0 ? std::to_string(st.st_rdev) : "-");
        const fs::path device = places.root / "sys/class/drm" / name / "device";
        node += ":" + first_line(device / "vendor") + ":" + first_line(device / "device");
        nodes.push_back(node);
    }
    std::sort(nodes.begin(), nodes.end());
    for (const std::string& n : nodes) all += "dri " + n + "\n";
    all += "nvidia " + first_line(places.root / "proc/driver/nvidia/version") + "\n";
    std::ostringstream hex;
    hex << std::hex << std::hash<std::string>{}(all);
    return hex.str();
}

std::string gl_driver_fingerprint() { return gl_driver_fingerprint(gl_driver_places()); }

}  // namespace ardessa
