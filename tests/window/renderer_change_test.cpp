// The window changes renderer in place, as it does when the GL check finds
// a graphics card after the first frames were drawn in software: the same
// window at the same place and size, the same picture drawn again at once
// with the images made anew, and frames drawn on after it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assets/catalog.hpp"
#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/frame_art.hpp"
#include "window/window_fixture.hpp"
#include "window/window_support.hpp"

// Last: X11's headers, which it brings, define names gtest uses.
#include <SDL_syswm.h>

namespace ardessa::test {
namespace {

class RendererChange : public WindowFixture {
protected:
    // The system's own window behind SDL's (SDL makes it anew for GL).
    std::string system_window() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(front_->window(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
        return std::to_string(info.info.x11.window);
    }
    std::string renderer_name() const {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(front_->renderer(), &info) == 0 && info.name ? info.name : "";
    }
    // The share of pixels of two pictures that differ by more than a shade.
    static double differing(const Pixels& a, const Pixels& b) {
        if (a.width != b.width || a.height != b.height || a.width == 0) return 1;
        std::size_t off = 0;
        for (std::size_t i = 0; i < a.argb.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                             static_cast<int>((b.argb[i] >> shift) & 0xff)) > 2) {
                    ++off;
                    break;
                }
        return static_cast<double>(off) / static_cast<double>(a.argb.size());
    }
    // What the window shows once the X server has drawn what was presented.
    Pixels shown() {
        Pixels p;
        wait_until([&] {
            p = grab_window(system_window());
            return p.ok();
        });
        return p;
    }
};

TEST_F(RendererChange, TheWindowDrawsTheSamePictureWithTheAcceleratedRendererAtOnce) {
    WindowRequest request;
    request.at = std::pair{40, 30};
    request.software = true;
    open_window(request);
    start_game(RoomId::ClassicRoom);
    frames(3);
    ASSERT_TRUE(front_->software());
    ASSERT_EQ(renderer_name(), "software");
    int x0 = 0, y0 = 0, w0 = 0, h0 = 0;
    SDL_GetWindowPosition(front_->window(), &x0, &y0);
    SDL_GetWindowSize(front_->window(), &w0, &h0);
    const Pixels before = shown();
    ASSERT_TRUE(before.ok());

    const DrawList& picture = turn_->picture();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(front_->renderer(), &w, &h);
    auto images = SpriteStore::decode_all(art_list(), ARDESSA_ASSETS_DIR, sprites_drawn(art_list(), picture.commands()),
                                          canvas_rect(w, h).scale, 2);
    ASSERT_TRUE(front_->change_renderer(false));
    front_->adopt(std::move(images));
    front_->use_sprites(turn_->screen_sprites(), picture);
    EXPECT_EQ(front_->present(picture), Presented::Whole);

    EXPECT_FALSE(front_->software());
    EXPECT_EQ(renderer_name().rfind("opengl", 0), 0u) << renderer_name();
    int x1 = 0, y1 = 0, w1 = 0, h1 = 0;
    SDL_GetWindowPosition(front_->window(), &x1, &y1);
    SDL_GetWindowSize(front_->window(), &w1, &h1);
    EXPECT_EQ(std::pair(x1, y1), std::pair(x0, y0));
    EXPECT_EQ(std::pair(w1, h1), std::pair(w0, h0));
    // The X server shows what GL drew once the window is mapped again.
    Pixels after;
    EXPECT_TRUE(wait_until([&] {
        after = grab_window(system_window());
        return differing(before, after) < 0.001;
    })) << differing(before, after) * 100
        << " % of the pixels differ";

    // And it goes on: a key the game takes changes the picture, drawn and
    // presented.
    xdo("windowfocus --sync " + system_window());
    xdo("key b");
    EXPECT_TRUE(frames_until([&] { return last_presented_ != Presented::Nothing; }));
    EXPECT_GT(differing(after, shown()), 0.0);
    const std::string geometry = run_command("xdotool getwindowgeometry " + system_window()).output;
    EXPECT_NE(geometry.find("Position: 40,30"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 960x640"), std::string::npos) << geometry;
}

}  // namespace
}  // namespace ardessa::test
