// The fingerprint of the GL driver on Windows: what chooses it (the
// environment) and the system's GL library, its size and time.
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/sdl/probe_memory.hpp"

namespace ardessa {

// No GL libraries of SDL's to look beside: the system's own is asked for.
GlDriverPlaces gl_driver_places() { return {}; }

std::string gl_driver_fingerprint(const GlDriverPlaces&) {
    std::string all;
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_OPENGL_LIBRARY", "SDL_RENDER_DRIVER"}) {
        const char* v = std::getenv(name);
        all += std::string(name) + "=" + (v ? v : "") + "\n";
    }
    wchar_t folder[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (n > 0 && n < MAX_PATH &&
        ::GetFileAttributesExW((std::wstring(folder) + L"\\opengl32.dll").c_str(), GetFileExInfoStandard, &data))
        all += std::to_string(data.nFileSizeLow) + ":" + std::to_string(data.ftLastWriteTime.dwLowDateTime) + ":" +
               std::to_string(data.ftLastWriteTime.dwHighDateTime) + "\n";
    std::ostringstream hex;
    hex << std::hex << std::hash<std::string>{}(all);
    return hex.str();
}

std::string gl_driver_fingerprint() { return gl_driver_fingerprint(gl_driver_places()); }

}  // namespace ardessa
