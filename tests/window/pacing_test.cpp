// Frame pacing, the letterbox mapping of touches, and platform names: the
// window's arithmetic, checked with made-up clock readings and sizes.
#include <gtest/gtest.h>

#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/frame_pacer.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace ardessa {
namespace {

constexpr std::uint64_t kTicks = 1'000'000;  // a microsecond clock

TEST(FramePacer, SixtyFramesEverySecondWithoutDrift) {
    FramePacer pacer(kTicks, 60, 4);
    pacer.start(5);
    long long frames = 0;
    // Woken every millisecond for ten minutes: exactly 36000 frames, plus the
    // one due at the start.
    for (std::uint64_t t = 5; t <= 5 + 600 * kTicks; t += 1000) frames += pacer.take_due(t);
    EXPECT_EQ(frames, 600 * 60 + 1);
}

TEST(FramePacer, SleepsUntilTheNextFrameIsDue) {
    FramePacer pacer(kTicks, 60, 4);
    pacer.start(0);
    EXPECT_EQ(pacer.take_due(0), 1);
    EXPECT_EQ(pacer.ticks_until_next(0), 16666u);
    EXPECT_EQ(pacer.ms_until_next(0), 17u);  // rounded up: never wakes early
    EXPECT_EQ(pacer.take_due(16665), 0);
    EXPECT_EQ(pacer.ms_until_next(16665), 1u);
    EXPECT_EQ(pacer.take_due(16666), 1);
    EXPECT_EQ(pacer.ms_until_next(16666), 17u);
}

TEST(FramePacer, CatchesUpAFewFramesAfterAStallThenDropsTheRest) {
    struct Case {
        std::uint64_t stall;  // ticks after the first frame
        int due;
    };
    const Case cases[] = {
        {16'666, 1}, {33'333, 2}, {50'000, 3}, {66'666, 4}, {1'000'000, 4}, {60'000'000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stall);
        FramePacer pacer(kTicks, 60, 4);
        pacer.start(0);
        ASSERT_EQ(pacer.take_due(0), 1);
        EXPECT_EQ(pacer.take_due(c.stall), c.due);
        // Whatever the stall, afterwards the frames come at the normal rate
        // from the moment it ended: no burst of the dropped backlog.
        EXPECT_EQ(pacer.take_due(c.stall), 0);
        EXPECT_LE(pacer.ticks_until_next(c.stall), 16'667u);
        int next_second = 0;
        for (std::uint64_t t = c.stall + 1000; t <= c.stall + kTicks; t += 1000) next_second += pacer.take_due(t);
        EXPECT_GE(next_second, 59);
        EXPECT_LE(next_second, 61);
    }
}

TEST(CanvasMapping, OutputPositionsMapThroughTheLetterbox) {
    struct Case {
        const char* what;
        double fx, fy;
        int w, h;
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {"same size", 0.5, 0.5, 960, 640, 480, 320, true},
        {"wide: centre", 0.5, 0.5, 1200, 640, 480, 320, true},
        {"wide: left bar", 0.05, 0.5, 1200, 640, -60, 320, false},
        {"wide: canvas left edge", 0.1, 0.25, 1200, 640, 0, 160, true},
        {"wide: right bar", 0.95, 0.5, 1200, 640, 1020, 320, false},
        {"tall: top bar", 0.5, 0.05, 960, 800, 480, -40, false},
        {"tall: inside", 0.25, 0.5, 960, 800, 240, 320, true},
        {"double size", 0.75, 0.75, 1920, 1280, 720, 480, true},
        {"high dpi, wide", 0.5, 0.1, 2400, 1280, 480, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CanvasPoint p = output_to_canvas(c.fx, c.fy, c.w, c.h);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_EQ(p.inside, c.inside);
    }
}

TEST(CanvasMapping, CanvasEdges) {
    EXPECT_TRUE(on_canvas(0, 0));
    EXPECT_TRUE(on_canvas(959, 639));
    EXPECT_FALSE(on_canvas(960, 10));
    EXPECT_FALSE(on_canvas(10, 640));
    EXPECT_FALSE(on_canvas(-1, 10));
    EXPECT_FALSE(on_canvas(10, -0.5));
}

TEST(PlatformName, SdlNamesInTheGamesSpelling) {
    struct Case {
        const char* sdl;
        const char* game;
    };
    const Case cases[] = {{"Android", "android"}, {"iOS", "ios"},     {"Mac OS X", "macos"},  {"Windows", "windows8"},
                          {"WinRT", "windows8"},  {"Linux", "linux"}, {"FreeBSD", "freebsd"}, {"", "unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdl);
        EXPECT_EQ(platform_name_from_sdl(c.sdl), c.game);
    }
    EXPECT_EQ(sdl_platform_name(), "linux");
}

}  // namespace
}  // namespace ardessa
