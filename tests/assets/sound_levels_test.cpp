// The forged sounds: format, length, headroom, balance, and a music loop without a seam.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/catalog.hpp"

namespace ardessa::test {
namespace {

const std::filesystem::path kAssets = ARDESSA_ASSETS_DIR;
constexpr double kMinusOneDb = 0.8913;  // -1 dBFS

struct Decoded {
    bool ok = false;
    int format = 0, rate = 0, channels = 0;
    std::vector<float> mono;  // channels averaged
    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0; }
};

Decoded decode(const std::filesystem::path& file) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
    if (!f) return d;
    d.format = info.format;
    d.rate = info.samplerate;
    d.channels = info.channels;
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    sf_count_t got;
    while ((got = sf_readf_float(f, block.data(), 4096)) > 0) {
        for (sf_count_t i = 0; i < got; ++i) {
            float s = 0;
            for (int c = 0; c < info.channels; ++c) s += block[static_cast<std::size_t>(i * info.channels + c)];
            d.mono.push_back(s / static_cast<float>(info.channels));
        }
    }
    sf_close(f);
    d.ok = !d.mono.empty();
    return d;
}

double peak(const std::vector<float>& x) {
    double p = 0;
    for (float s : x) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

double db(double a) { return 20 * std::log10(std::max(a, 1e-9)); }

// The loudest RMS over any 30 ms: how loud a short effect sounds.
double loudness(const std::vector<float>& x, int rate) {
    std::size_t n = static_cast<std::size_t>(0.03 * rate);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        if (i >= n) sum -= static_cast<double>(x[i - n]) * x[i - n];
        best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(std::min(n, x.size())));
}

// Seconds until the signal stays below `below_db` under its peak for good.
double loud_part(const std::vector<float>& x, int rate, double below_db) {
    double limit = peak(x) * std::pow(10.0, below_db / 20);
    std::size_t last = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > limit) last = i;
    return static_cast<double>(last) / rate;
}

struct EffectCase {
    const char* name;
    double min_s, max_s;
};

constexpr EffectCase kEffects[] = {
    {"MenuSelect", 0.01, 0.08}, {"Ding", 0.05, 0.3}, {"Dong", 0.05, 0.3},
    {"Win", 0.7, 1.4},          {"WinJackpot", 2.0, 4.0}, {"Lose", 0.4, 1.0},
};

TEST(Sounds, EffectsAreShortCdQualityPcmWithHeadroom) {
    for (const auto& c : kEffects) {
        SCOPED_TRACE(c.name);
        const SoundInfo* info = find_sound(c.name);
        ASSERT_NE(info, nullptr);
        Decoded d = decode(kAssets / info->file);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
        EXPECT_EQ(d.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_GE(d.seconds(), c.min_s);
        EXPECT_LE(d.seconds(), c.max_s);
        EXPECT_LT(peak(d.mono), kMinusOneDb);
        std::printf("[ sound    ] %-10s %.3f s  peak %.2f dBFS  loudness %.2f dBFS\n", c.name, d.seconds(),
                    db(peak(d.mono)), db(loudness(d.mono, d.rate)));
    }
}

TEST(Sounds, BallSoundsAreOverWellBeforeTheNextBall) {
    // At the fastest speed balls come 0.2 s apart: the loud part must be over by then.
    for (const char* name : {"Ding", "Dong"}) {
        SCOPED_TRACE(name);
        Decoded d = decode(kAssets / find_sound(name)->file);
        ASSERT_TRUE(d.ok);
        double loud = loud_part(d.mono, d.rate, -20);
        std::printf("[ sound    ] %s is within 20 dB of its peak for %.3f s\n", name, loud);
        EXPECT_LT(loud, 0.15);
    }
}

TEST(Sounds, EffectsShareOneLoudnessAndTheMusicSitsBelowThem) {
    double lo = 1e9, hi = -1e9;
    for (const auto& c : kEffects) {
        Decoded d = decode(kAssets / find_sound(c.name)->file);
        ASSERT_TRUE(d.ok) << c.name;
        double l = db(loudness(d.mono, d.rate));
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    EXPECT_LT(hi - lo, 2.0);
    Decoded m = decode(kAssets / find_sound("BackgroundMusic1")->file);
    ASSERT_TRUE(m.ok);
    double sum = 0;
    for (float s : m.mono) sum += static_cast<double>(s) * s;
    double music_rms = db(std::sqrt(sum / static_cast<double>(m.mono.size())));
    std::printf("[ sound    ] effects loudness %.2f..%.2f dBFS, music RMS %.2f dBFS\n", lo, hi, music_rms);
    EXPECT_LT(music_rms, lo - 6);
}

TEST(Sounds, MusicIsAVorbisLoopThatJoinsWithoutAJump) {
    const SoundInfo* info = find_sound("BackgroundMusic1");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->music);
    Decoded d = decode(kAssets / info->file);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
    EXPECT_EQ(d.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_GE(d.seconds(), 60.0);
    EXPECT_LE(d.seconds(), 120.0);
    EXPECT_LT(peak(d.mono), kMinusOneDb);
    // The step from the last sample back to the first, against the typical step.
    const auto& x = d.mono;
    std::vector<double> steps;
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(static_cast<double>(x[i]) - x[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    double typical = steps[steps.size() / 2];
    double join = std::fabs(static_cast<double>(x.front()) - x.back());
    std::printf("[ sound    ] music %.2f s, peak %.2f dBFS, loop jump %.5f, median step %.5f\n", d.seconds(),
                db(peak(x)), join, typical);
    EXPECT_LE(join, 3 * typical);
    // No gap either: the level just before the join carries on just after it.
    auto rms = [&](std::size_t from, std::size_t n) {
        double sum = 0;
        for (std::size_t i = from; i < from + n; ++i) sum += static_cast<double>(x[i]) * x[i];
        return std::sqrt(sum / static_cast<double>(n));
    };
    const std::size_t window = 200;  // about 4.5 ms
    double before = rms(x.size() - window, window), after = rms(0, window);
    std::printf("[ sound    ] music level across the join %.2f dBFS -> %.2f dBFS\n", db(before), db(after));
    EXPECT_GT(before, 0.003);
    EXPECT_LT(std::fabs(db(after) - db(before)), 6.0);
}

}  // namespace
}  // namespace ardessa::test
