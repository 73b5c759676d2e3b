// Resampling the art to the size it is shown at: a box filter when
// shrinking, linear between pixel centres when enlarging, alpha-weighted.
#include "platform/sdl/image_scaler.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace ardessa {
namespace {

struct Image {
    int width, height;
    std::vector<std::uint32_t> px;
    Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), px(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return px[static_cast<std::size_t>(y) * width + x]; }
    PixelRegion region() { return {px.data(), width, height, width}; }
};

Image scaled(Image src, int w, int h) {
    Image out(w, h, 0xdeadbeef);
    resample(src.region(), out.region());
    return out;
}

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

TEST(ImageScaler, SameSizeIsAnExactCopy) {
    Image src(3, 2);
    for (std::size_t i = 0; i < src.px.size(); ++i) src.px[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
    src.at(1, 1) = 0x00ff8040;  // transparent, with a colour: kept as it is
    EXPECT_EQ(scaled(src, 3, 2).px, src.px);
}

TEST(ImageScaler, HalvingAveragesEachTwoByTwoBlock) {
    Image src(4, 2);
    // Left block: black and white opaque pixels; right block: one grey.
    src.at(0, 0) = 0xff000000;
    src.at(1, 0) = 0xffffffff;
    src.at(0, 1) = 0xffffffff;
    src.at(1, 1) = 0xff000000;
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) src.at(x, y) = 0xff404040;
    const Image out = scaled(src, 2, 1);
    EXPECT_EQ(out.px[0], 0xff808080u);  // 127.5 rounds up
    EXPECT_EQ(out.px[1], 0xff404040u);
}

TEST(ImageScaler, HalvingRoundsEachBlocksWeightedMeanToTheNearest) {
    // Blocks wholly opaque (a background), partly and wholly transparent,
    // with colours at the ends of their range: each output pixel is the
    // block's mean alpha and its alpha-weighted mean colour, halves up.
    std::mt19937 random(7);
    const std::uint32_t alphas[] = {0, 1, 2, 127, 128, 254, 255, 255, 255, 255};
    const std::uint32_t levels[] = {0, 1, 2, 3, 127, 128, 253, 254, 255};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Image src(64, 32);
        for (int by = 0; by < 16; ++by)
            for (int bx = 0; bx < 32; ++bx) {
                const bool opaque = (bx + by + round) % 2 == 0;
                for (int k = 0; k < 4; ++k) {
                    const auto pick = [&](const auto& from) { return from[random() % std::size(from)]; };
                    const std::uint32_t a = opaque ? 255 : pick(alphas);
                    src.at(2 * bx + k % 2, 2 * by + k / 2) =
                        a << 24 | pick(levels) << 16 | pick(levels) << 8 | static_cast<std::uint32_t>(random() % 256);
                }
            }
        Image out = scaled(src, 32, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                std::uint32_t a = 0, sum[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t v = src.at(2 * x + k % 2, 2 * y + k / 2);
                    a += v >> 24;
                    for (int c = 0; c < 3; ++c) sum[c] += (v >> 24) * ((v >> (16 - 8 * c)) & 0xff);
                }
                std::uint32_t want = 0;
                if ((a + 2) / 4 > 0) {
                    want = (a + 2) / 4 << 24;
                    for (int c = 0; c < 3; ++c) want |= (2 * sum[c] + a) / (2 * a) << (16 - 8 * c);
                }
                ASSERT_EQ(out.at(x, y), want) << "block " << x << ", " << y;
            }
    }
}

TEST(ImageScaler, TransparentPixelsLendNoColourToAnEdge) {
    // Red opaque beside fully transparent black: half as opaque, still red.
    Image src(2, 1);
    src.at(0, 0) = 0xffff0000;
    src.at(1, 0) = 0x00000000;
    const Image out = scaled(src, 1, 1);
    EXPECT_EQ(channel(out.px[0], 24), 128);
    EXPECT_EQ(out.px[0] & 0xffffff, 0xff0000u);
    // Wholly transparent stays wholly transparent.
    EXPECT_EQ(scaled(Image(4, 4, 0x00123456), 2, 2).px, std::vector<std::uint32_t>(4, 0u));
}

TEST(ImageScaler, AnyRatioKeepsAFlatColourAndTheMeanOfARamp) {
    struct Case {
        int sw, sh, dw, dh;
    };
    for (const Case c :
         {Case{6, 4, 4, 3}, Case{1920, 12, 1440, 9}, Case{7, 3, 3, 1}, Case{4, 4, 6, 6}, Case{3, 2, 8, 5}}) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        for (std::uint32_t p : scaled(Image(c.sw, c.sh, 0xff3080c0), c.dw, c.dh).px) {
            EXPECT_EQ(p, 0xff3080c0u);
        }
        // A ramp across: the output's mean is the input's, and it still rises.
        Image ramp(c.sw, c.sh);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x)
                ramp.at(x, y) = 0xff000000u | static_cast<std::uint32_t>(x * 255 / (c.sw - 1)) << 16;
        double in = 0, out = 0;
        for (std::uint32_t p : ramp.px) in += channel(p, 16);
        const Image r = scaled(ramp, c.dw, c.dh);
        for (std::uint32_t p : r.px) out += channel(p, 16);
        if (c.dw < c.sw) {
            EXPECT_NEAR(out / r.px.size(), in / ramp.px.size(), 1.0);  // area average
        }
        for (int x = 1; x < c.dw; ++x) EXPECT_GE(channel(r.px[x], 16), channel(r.px[x - 1], 16));
    }
}

TEST(ImageScaler, EnlargingInterpolatesBetweenPixelCentres) {
    Image src(2, 1);
    src.at(0, 0) = 0xff000000;
    src.at(1, 0) = 0xffc80000;  // red 200
    const Image out = scaled(src, 4, 1);
    // Centres of the output fall at source x -0.25, 0.25, 0.75, 1.25.
    EXPECT_EQ(channel(out.px[0], 16), 0);
    EXPECT_EQ(channel(out.px[1], 16), 50);
    EXPECT_EQ(channel(out.px[2], 16), 150);
    EXPECT_EQ(channel(out.px[3], 16), 200);
}

TEST(ImageScaler, ReadsAndWritesRegionsOfLargerImages) {
    // The second frame of a two-frame strip into the second slot of another.
    Image strip(8, 2, 0xff0000ff);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x) strip.at(x, y) = 0xff00ff00;
    Image out(4, 1, 0xdeadbeef);
    resample({strip.px.data() + 4, 4, 2, 8}, {out.px.data() + 2, 2, 1, 4});
    EXPECT_EQ(out.px[0], 0xdeadbeefu);
    EXPECT_EQ(out.px[1], 0xdeadbeefu);
    EXPECT_EQ(out.px[2], 0xff00ff00u);
    EXPECT_EQ(out.px[3], 0xff00ff00u);
}

}  // namespace
}  // namespace ardessa
