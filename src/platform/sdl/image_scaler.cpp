#include "platform/sdl/image_scaler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ardessa {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each output position, the source positions it is made of and their
// weights (summing to 1).
struct Axis {
    std::vector<int> first;  // per output position, its first tap; one more at the end
    std::vector<Tap> taps;
    bool identity = false;
};

Axis make_axis(int src, int dst) {
    Axis a;
    a.identity = src == dst;
    a.first.reserve(static_cast<std::size_t>(dst) + 1);
    for (int i = 0; i < dst; ++i) {
        a.first.push_back(static_cast<int>(a.taps.size()));
        if (src == dst) {
            a.taps.push_back({i, 1.0f});
        } else if (dst < src) {
            // The output pixel covers [lo, hi) of the source.
            const double ratio = static_cast<double>(src) / dst;
            const double lo = i * ratio, hi = (i + 1) * ratio;
            for (int j = static_cast<int>(std::floor(lo)); j < src && j < hi; ++j) {
                const double cover = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
                if (cover > 1e-9) a.taps.push_back({j, static_cast<float>(cover / ratio)});
            }
        } else {
            const double centre = (i + 0.5) * src / dst - 0.5;
            const double base = std::floor(centre);
            const float f = static_cast<float>(centre - base);
            const int j0 = std::clamp(static_cast<int>(base), 0, src - 1);
            const int j1 = std::clamp(static_cast<int>(base) + 1, 0, src - 1);
            a.taps.push_back({j0, 1.0f - f});
            if (f > 0) a.taps.push_back({j1, f});
        }
    }
    a.first.push_back(static_cast<int>(a.taps.size()));
    return a;
}

std::uint32_t channel(float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Halving both ways, the window's usual case (art at twice the size shown):
// the same alpha-weighted mean of each 2 x 2 block, in whole numbers.
void halve(const PixelRegion& src, const PixelRegion& dst) {
    for (int oy = 0; oy < dst.height; ++oy) {
        const std::uint32_t* r0 = src.pixels + static_cast<std::ptrdiff_t>(2 * oy) * src.stride;
        const std::uint32_t* r1 = r0 + src.stride;
        std::uint32_t* out = dst.pixels + static_cast<std::ptrdiff_t>(oy) * dst.stride;
        for (int ox = 0; ox < dst.width; ++ox) {
            const std::uint32_t p[4] = {r0[2 * ox], r0[2 * ox + 1], r1[2 * ox], r1[2 * ox + 1]};
            if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 0xff) {
                // All four opaque (most of a background): the weighted mean
                // below, 255 (S + 2) / (255 * 4), is (S + 2) / 4 for each
                // colour's sum S, without a division.
                const auto mean = [&p](int shift) {
                    std::uint32_t sum = 2;
                    for (std::uint32_t v : p) sum += (v >> shift) & 0xff;
                    return sum >> 2;
                };
                out[ox] = 0xff000000u | mean(16) << 16 | mean(8) << 8 | mean(0);
                continue;
            }
            std::uint32_t a = 0, r = 0, g = 0, b = 0;
            for (std::uint32_t v : p) {
                const std::uint32_t w = v >> 24;
                a += w;
                r += w * ((v >> 16) & 0xff);
                g += w * ((v >> 8) & 0xff);
                b += w * (v & 0xff);
            }
            // Rounded to the nearest, halves up: mean alpha a / 4, colours by weight.
            const std::uint32_t alpha = (a + 2) / 4;
            if (alpha == 0) {
                out[ox] = 0;
                continue;
            }
            const auto mean = [a](std::uint32_t sum) { return (2 * sum + a) / (2 * a); };
            out[ox] = alpha << 24 | mean(r) << 16 | mean(g) << 8 | mean(b);
        }
    }
}

}  // namespace

void resample(const PixelRegion& src, const PixelRegion& dst) {
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    if (src.width == 2 * dst.width && src.height == 2 * dst.height) {
        halve(src, dst);
        return;
    }
    const Axis ax = make_axis(src.width, dst.width);
    const Axis ay = make_axis(src.height, dst.height);
    if (ax.identity && ay.identity) {
        for (int y = 0; y < dst.height; ++y)
            std::memcpy(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.stride,
                        src.pixels + static_cast<std::ptrdiff_t>(y) * src.stride,
                        static_cast<std::size_t>(dst.width) * sizeof(std::uint32_t));
        return;
    }
    // One output row at a time: the weighted sum, in alpha-weighted colour,
    // of the source rows it is made of, each resampled across first.
    std::vector<float> acc(static_cast<std::size_t>(dst.width) * 4);
    for (int oy = 0; oy < dst.height; ++oy) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int ty = ay.first[oy]; ty < ay.first[oy + 1]; ++ty) {
            const Tap vy = ay.taps[ty];
            const std::uint32_t* row = src.pixels + static_cast<std::ptrdiff_t>(vy.index) * src.stride;
            float* out = acc.data();
            for (int ox = 0; ox < dst.width; ++ox, out += 4) {
                float a = 0, r = 0, g = 0, b = 0;
                for (int tx = ax.first[ox]; tx < ax.first[ox + 1]; ++tx) {
                    const Tap vx = ax.taps[tx];
                    const std::uint32_t p = row[vx.index];
                    const float wa = vx.weight * static_cast<float>(p >> 24);
                    a += wa;
                    r += wa * static_cast<float>((p >> 16) & 0xff);
                    g += wa * static_cast<float>((p >> 8) & 0xff);
                    b += wa * static_cast<float>(p & 0xff);
                }
                out[0] += vy.weight * a;
                out[1] += vy.weight * r;
                out[2] += vy.weight * g;
                out[3] += vy.weight * b;
            }
        }
        std::uint32_t* row = dst.pixels + static_cast<std::ptrdiff_t>(oy) * dst.stride;
        const float* in = acc.data();
        for (int ox = 0; ox < dst.width; ++ox, in += 4) {
            const std::uint32_t a = channel(in[0]);
            if (a == 0) {
                row[ox] = 0;
                continue;
            }
            const float inv = 1.0f / in[0];
            row[ox] = a << 24 | channel(in[1] * inv) << 16 | channel(in[2] * inv) << 8 | channel(in[3] * inv);
        }
    }
}

}  // namespace ardessa
