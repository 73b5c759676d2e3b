// Which renderer the window draws with: SDL's software one when GL would be
// a software rasteriser, the accelerated one on a real graphics card, and
// whichever is asked for.
#include "platform/sdl/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace ardessa {
namespace {

TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirGlRendererString) {
    struct Case {
        const char* gl;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"GDI Generic", true},
        {"Microsoft Basic Render Driver", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Xe Graphics)", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gl);
        EXPECT_EQ(software_rasteriser(c.gl), c.software);
    }
}

TEST(RendererChoice, TheCheckDecidesOnlyWhenNothingIsAsked) {
    const ProbeReport llvmpipe{true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", ""};
    const ProbeReport card{true, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""};
    const ProbeReport gles_card{true, "opengles2", "Mali-G52", ""};
    const ProbeReport none{true, "none", "", ""};
    const ProbeReport failed{false, "", "", "it ended on signal 11"};
    struct Case {
        const char* what;
        RendererChoice choice;
        bool driver_named;
        const ProbeReport* probe;
        bool software;
        const char* reason;
    } cases[] = {
        {"llvmpipe", RendererChoice::Auto, false, &llvmpipe, true, "llvmpipe"},
        {"a graphics card", RendererChoice::Auto, false, &card, false, "UHD Graphics"},
        {"a GLES card", RendererChoice::Auto, false, &gles_card, false, "opengles2"},
        {"no accelerated renderer", RendererChoice::Auto, false, &none, true, "no accelerated"},
        {"the check crashed", RendererChoice::Auto, false, &failed, true, "signal 11"},
        {"no check here", RendererChoice::Auto, false, nullptr, false, "no check"},
        {"SDL_RENDER_DRIVER", RendererChoice::Auto, true, nullptr, false, "SDL_RENDER_DRIVER"},
        {"software asked", RendererChoice::Software, false, &card, true, "asked"},
        {"accelerated asked", RendererChoice::Accelerated, false, &llvmpipe, false, "asked"},
        {"accelerated asked, no check", RendererChoice::Accelerated, false, nullptr, false, "asked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RendererDecision d = decide_renderer(c.choice, c.driver_named, c.probe);
        EXPECT_EQ(d.software, c.software);
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << d.reason;
    }
}

TEST(RendererChoice, NamesAreAutoSoftwareAndAccelerated) {
    EXPECT_EQ(parse_renderer_choice("auto"), RendererChoice::Auto);
    EXPECT_EQ(parse_renderer_choice("software"), RendererChoice::Software);
    EXPECT_EQ(parse_renderer_choice("accelerated"), RendererChoice::Accelerated);
    for (const char* bad : {"", "gl", "Software", "opengl", "auto "}) EXPECT_FALSE(parse_renderer_choice(bad)) << bad;
}

}  // namespace
}  // namespace ardessa
