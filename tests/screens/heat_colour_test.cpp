// The heat map's colours: pale where a count is as expected and deeper the
// further it lies, fewer and more told apart also by readers with any of the
// three common colour-vision deficiencies, and the counts' ink legible on
// every field.
#include "screens/numbers/heat_colour.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace ardessa {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

double linear(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec linear_rgb(Color c) { return {linear(c.r), linear(c.g), linear(c.b)}; }

Vec times(const Matrix& m, const Vec& v) {
    Vec out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i] += m[i][j] * v[j];
    for (double& x : out) x = std::clamp(x, 0.0, 1.0);
    return out;
}

// CIE L*a*b* of a linear sRGB colour (D65).
Vec lab(const Vec& rgb) {
    const Matrix to_xyz = {{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
    const Vec xyz = times(to_xyz, rgb);
    const Vec white = {0.95047, 1.0, 1.08883};
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double delta_e(const Vec& a, const Vec& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Full dichromacy, as Machado, Oliveira and Fernandes (2009) model it on linear RGB.
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"typical", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

TEST(HeatColour, PaleAsExpectedAndDeeperTheFurtherACountLies) {
    for (const Vision& v : kVisions) {
        SCOPED_TRACE(v.name);
        double last = -1;
        for (int i = -40; i <= 40; ++i) {
            const double z = i / 10.0;
            const double l = lab(times(v.m, linear_rgb(heat_colour(z))))[0];
            if (i > -40) {
                if (i <= 0) {
                    EXPECT_GE(l, last - 1e-9) << z;  // lighter towards the middle
                } else {
                    EXPECT_LE(l, last + 1e-9) << z;  // darker away from it
                }
            }
            last = l;
        }
    }
    const Color mid = heat_colour(0);
    EXPECT_EQ(mid.r, mid.g);
    EXPECT_EQ(mid.g, mid.b);
    EXPECT_EQ(heat_colour(-9), heat_colour(-kHeatReach));
    EXPECT_EQ(heat_colour(9), heat_colour(kHeatReach));
    EXPECT_EQ(heat_colour(-INFINITY), heat_colour(-kHeatReach));
    EXPECT_EQ(heat_colour(INFINITY), heat_colour(kHeatReach));
}

TEST(HeatColour, FewerAndMoreNeverLookAlikeWhateverTheColourVision) {
    for (const Vision& v : kVisions) {
        SCOPED_TRACE(v.name);
        for (int i = 10; i <= 30; ++i) {
            const double z = i / 10.0;
            const Vec fewer = lab(times(v.m, linear_rgb(heat_colour(-z))));
            const Vec more = lab(times(v.m, linear_rgb(heat_colour(z))));
            EXPECT_GT(delta_e(fewer, more), 15) << z;
        }
        // The legend's steps stay apart from their neighbours.
        const auto steps = heat_steps();
        for (std::size_t s = 1; s < steps.size(); ++s)
            EXPECT_GT(delta_e(lab(times(v.m, linear_rgb(steps[s - 1]))), lab(times(v.m, linear_rgb(steps[s])))), 8)
                << s;
    }
}

double contrast(Color a, Color b) {
    auto lum = [](Color c) {
        const Vec v = linear_rgb(c);
        return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(HeatColour, TheInkReadsOnEveryField) {
    for (int i = -40; i <= 40; ++i) {
        const Color field = heat_colour(i / 10.0);
        EXPECT_GE(contrast(field, heat_ink(field)), 4.5) << i / 10.0;
    }
}

}  // namespace
}  // namespace ardessa
