// Rounding to the nearest whole number, halves away from zero, the same on
// every system: the pixels and shades of a frame depend on it, and so do the
// dumps that Linux and Windows must give alike.
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The largest double below one half: adding 0.5 to it rounds up to 1.
constexpr double kJustBelowHalf = 0.49999999999999994;

TEST(Rounding, JustBelowAHalfGoesDownAndAHalfGoesAwayFromZero) {
    struct Case {
        double x, nearest;
    };
    for (const Case c : {Case{kJustBelowHalf, 0.0}, Case{-kJustBelowHalf, -0.0}, Case{0.5, 1.0}, Case{-0.5, -1.0},
                         Case{1.5, 2.0}, Case{2.5, 3.0}, Case{-2.5, -3.0}, Case{2.4999999999999996, 2.0},
                         Case{4503599627370495.5, 4503599627370496.0}, Case{1e300, 1e300}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(std::round(c.x), c.nearest);
        EXPECT_EQ(std::signbit(std::round(c.x)), std::signbit(c.nearest));
        if (std::fabs(c.x) < 1e15) {
            EXPECT_EQ(std::lround(c.x), static_cast<long>(c.nearest));
            EXPECT_EQ(std::llround(c.x), static_cast<long long>(c.nearest));
        }
    }
    EXPECT_EQ(std::lround(0.49999997f), 0L);
    EXPECT_EQ(std::round(0.49999997f), 0.0f);
    EXPECT_EQ(std::lround(2.5f), 3L);
    EXPECT_TRUE(std::isnan(std::round(std::nan(""))));
}

}  // namespace
