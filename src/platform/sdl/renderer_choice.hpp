// Which of SDL's renderers the window draws with. A GL renderer that is a
// software rasteriser (Mesa's llvmpipe on a machine without a graphics
// card) costs far more memory and time than SDL's own software renderer for
// the same picture, so by default the window checks what GL would be and
// takes the software renderer then. Plain decisions, checked without a
// display; the check itself is renderer_probe.hpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardessa {

enum class RendererChoice {
    Auto,         // the accelerated renderer, unless GL turns out to draw in software
    Software,     // SDL's own software renderer
    Accelerated,  // SDL's accelerated renderer whatever it is (software only if it fails)
};

// "auto", "software" or "accelerated"; nullopt for anything else.
std::optional<RendererChoice> parse_renderer_choice(std::string_view name);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool software_rasteriser(std::string_view gl_renderer);

// What the check in a separate process found.
struct ProbeReport {
    bool ran = false;      // it ran to the end; otherwise `why` says what went wrong
    std::string renderer;  // the name of the renderer SDL made ("opengl", ...), "none" if none
    std::string gl;        // its GL_RENDERER string, for a GL renderer
    std::string why;
};

struct RendererDecision {
    bool software = false;
    std::string reason;  // for the log
};

// `driver_named`: SDL_RENDER_DRIVER is set, so SDL picks as it says;
// `probe`: null when no check could be made on this system.
RendererDecision decide_renderer(RendererChoice choice, bool driver_named, const ProbeReport* probe);

}  // namespace ardessa
