#include "platform/sdl/probe_memory.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <sstream>

namespace ardessa {
namespace {

constexpr std::size_t kLargestFile = 4096;

// A value read back must be one line.
std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

std::string stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return path + ":-";
    return path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

}  // namespace

std::string gl_driver_fingerprint() {
    std::string all;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                             "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "LIBGL_DRIVERS_PATH",
                             "LD_LIBRARY_PATH", "SDL_VIDEODRIVER", "SDL_VIDEO_X11_FORCE_EGL", "SDL_OPENGL_LIBRARY"}) {
        const char* v = std::getenv(name);
        all += std::string(name) + "=" + (v ? v : "") + "\n";
    }
    // Where SDL's library lies is where the GL libraries it loads lie too.
    std::string libs = "/usr/lib";
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) != 0 && info.dli_fname) {
        libs = info.dli_fname;
        libs = libs.substr(0, libs.rfind('/'));
    }
    for (const std::string& p : {libs, libs + "/dri", std::string("/dev/dri"), std::string("/proc/driver/nvidia/version")})
        all += stamp(p) + "\n";
    std::ostringstream hex;
    hex << std::hex << std::hash<std::string>{}(all);
    return hex.str();
}

ProbeMemory::ProbeMemory(std::filesystem::path file, SaveWriter* writer)
    : file_(std::move(file), writer, "what the GL check found", kLargestFile) {}

std::optional<ProbeReport> ProbeMemory::recall(const std::string& driver) {
    const std::optional<std::string> text = file_.read();
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string line, found_driver;
    ProbeReport r;
    while (std::getline(in, line)) {
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 3);
        if (key == "driver") found_driver = value;
        if (key == "renderer") r.renderer = value;
        if (key == "gl") r.gl = value;
    }
    if (found_driver != driver || r.renderer.empty()) return std::nullopt;
    r.ran = true;
    return r;
}

void ProbeMemory::remember(const std::string& driver, const ProbeReport& report) {
    if (!report.ran) return;
    file_.write("# What Ardessa's check of the GL renderer found, for the GL driver named by its fingerprint.\n"
                "[probe]\ndriver = " + one_line(driver) + "\nrenderer = " + one_line(report.renderer) +
                "\ngl = " + one_line(report.gl) + "\n");
}

}  // namespace ardessa
