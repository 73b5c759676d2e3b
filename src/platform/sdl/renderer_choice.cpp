#include "platform/sdl/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace ardessa {

std::optional<RendererChoice> parse_renderer_choice(std::string_view name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "software") return RendererChoice::Software;
    if (name == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

bool software_rasteriser(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's (llvmpipe, softpipe, swrast, its Vulkan one through zink),
    // Google's, and the ones Windows and macOS fall back on.
    constexpr std::array<std::string_view, 9> kSoftware = {"llvmpipe",    "softpipe",     "swrast",
                                                           "lavapipe",    "swiftshader",  "software rasterizer",
                                                           "gdi generic", "basic render", "apple software renderer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

RendererDecision decide_renderer(RendererChoice choice, bool driver_named, const ProbeReport* probe) {
    switch (choice) {
        case RendererChoice::Software:
            return {true, "as asked"};
        case RendererChoice::Accelerated:
            return {false, "as asked"};
        case RendererChoice::Auto:
            break;
    }
    if (driver_named) return {false, "SDL_RENDER_DRIVER names the renderer"};
    if (!probe) return {false, "no check of the GL renderer on this system"};
    if (!probe->ran) return {true, "the check of the GL renderer failed (" + probe->why + ")"};
    if (probe->renderer == "none" || probe->renderer.empty()) return {true, "no accelerated renderer can be made"};
    if (probe->renderer.rfind("opengl", 0) == 0 && software_rasteriser(probe->gl))
        return {true, "the GL renderer here is " + probe->gl + ", which draws in software"};
    return {false, "the " + probe->renderer + " renderer" + (probe->gl.empty() ? "" : " (" + probe->gl + ")")};
}

}  // namespace ardessa
