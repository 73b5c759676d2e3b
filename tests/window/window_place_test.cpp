// The window's remembered place: its text reads back as written, a damaged
// or absurd one is refused, and a place off every display is told apart.
#include "platform/sdl/window_place.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ardessa {
namespace {

TEST(WindowPlace, TextReadsBackAsWritten) {
    for (const WindowPlace p : {WindowPlace{160, 80, 960, 640, false}, WindowPlace{-1200, 30, 480, 320, true},
                                WindowPlace{2600, 1500, 16384, 16384, false}}) {
        std::string why;
        const auto back = parse_window_place(window_place_text(p), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, p);
    }
}

TEST(WindowPlace, ADamagedOrAbsurdTextIsRefusedWithTheReason) {
    const std::string good = "[window]\nx=10\ny=20\nwidth=1000\nheight=700\nfullscreen=0\n";
    {
        std::string why;
        const auto p =
            parse_window_place("  [ window ]\r\nfullscreen = 1\r\nheight=700\r\nwidth = 1000\r\ny=-5\r\nx=3\r\n", why);
        ASSERT_TRUE(p) << why;
        EXPECT_EQ(*p, (WindowPlace{3, -5, 1000, 700, true}));
    }
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "no number x"},
        {"\x01\x02\xff\xfe garbage \x7f", "no number x"},
        {"x=10\ny=20\nwidth=1000\nheight=700\nfullscreen=0\n", "no number x"},  // no section
        {"[window]\ny=20\nwidth=1000\nheight=700\nfullscreen=0\n", "no number x"},
        {"[window]\nx=abc\ny=20\nwidth=1000\nheight=700\nfullscreen=0\n", "no number x"},
        {"[window]\nx=10\ny=20\nwidth=0\nheight=700\nfullscreen=0\n", "width"},
        {"[window]\nx=10\ny=20\nwidth=100000\nheight=700\nfullscreen=0\n", "width"},
        {"[window]\nx=10\ny=20\nwidth=1000\nheight=100000\nfullscreen=0\n", "height"},
        {"[window]\nx=10\ny=20\nwidth=479\nheight=700\nfullscreen=0\n", "width"},
        {"[window]\nx=10\ny=20\nwidth=1000\nheight=-700\nfullscreen=0\n", "height"},
        {"[window]\nx=10.5\ny=20\nwidth=1000\nheight=700\nfullscreen=0\n", "x is not"},
        {"[window]\nx=1e300\ny=20\nwidth=1000\nheight=700\nfullscreen=0\n", "x is not"},
        {"[window]\nx=10\ny=20\nwidth=1000\nheight=700\nfullscreen=2\n", "fullscreen"},
        {"[window]\nx=10\ny=20\nwidth=1000\nheight=700\n", "no number fullscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(parse_window_place(c.text, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::string why;
    EXPECT_TRUE(parse_window_place(good, why)) << why;
}

TEST(WindowPlace, OnADisplayWhenItsMiddleIsOnOne) {
    const std::vector<DisplayBounds> two = {{0, 0, 1280, 800}, {1280, -200, 1920, 1080}};
    struct Case {
        WindowPlace place;
        bool seen;
    } cases[] = {
        {{160, 80, 960, 640}, true},
        {{-400, 80, 960, 640}, true},     // partly off the left edge, its middle on the screen
        {{-500, 80, 960, 640}, false},    // its middle just off
        {{800, 80, 960, 640}, true},      // across both, its middle on the second
        {{2000, -500, 960, 640}, true},   // on the second, its middle above the first's top
        {{5000, 5000, 960, 640}, false},  // off both
        {{1280, 800, 960, 640}, false},   // under the first, beside the second's bottom
        {{-100000, 0, 960, 640}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.place.x) + "," + std::to_string(c.place.y));
        EXPECT_EQ(on_a_display(c.place, two), c.seen);
    }
    EXPECT_FALSE(on_a_display({160, 80, 960, 640}, {}));
}

}  // namespace
}  // namespace ardessa
