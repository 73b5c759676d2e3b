#include "synth.hpp"

#include <sndfile.h>

#include <algorithm>
#include <array>

namespace forge {
namespace {

constexpr int kTable = 4096;

const std::array<float, kTable + 1>& sine_table() {
    static const std::array<float, kTable + 1> table = [] {
        std::array<float, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i) t[i] = static_cast<float>(std::sin(2 * M_PI * i / kTable));
        return t;
    }();
    return table;
}

// A struck tone: partials (ratio, level, decay in seconds) under one attack.
struct Partial {
    double ratio, level, decay;
};

Buffer struck(double hz, double seconds, std::initializer_list<Partial> partials, double attack = 0.002) {
    Buffer b(static_cast<std::size_t>(seconds * kRate));
    for (const auto& p : partials) {
        double ph = 0, step = hz * p.ratio / kRate;
        if (hz * p.ratio > kRate * 0.45) continue;  // above what the file can hold
        double g = 1.0, k = std::exp(-1.0 / (p.decay * kRate));
        for (std::size_t i = 0; i < b.size(); ++i) {
            b[i] += static_cast<float>(p.level * g * sine(ph));
            ph += step;
            if (ph >= 1) ph -= 1;
            g *= k;
        }
    }
    std::size_t a = static_cast<std::size_t>(attack * kRate);
    for (std::size_t i = 0; i < a && i < b.size(); ++i) b[i] *= static_cast<float>(i) / a;
    return b;
}

// A brass-like voice for the fanfare: bright harmonics, a swell and vibrato.
Buffer brass(double hz, double seconds) {
    Buffer b(static_cast<std::size_t>((seconds + 0.12) * kRate));
    double ph[8] = {};
    LowPass lp(hz * 5);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.03) * (t < seconds ? 1.0 - 0.25 * std::min(1.0, t / 0.4) : 0.75 * std::max(0.0, 1 - (t - seconds) / 0.12));
        double vib = 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.25);
        double s = 0;
        for (int k = 0; k < 8; ++k) {
            double f = hz * (k + 1) * vib;
            if (f > 12000) break;
            s += sine(ph[k]) / (k + 1.0) * (k == 0 ? 1.0 : 0.9);
            ph[k] += f / kRate;
            ph[k] -= std::floor(ph[k]);
        }
        b[i] = static_cast<float>(lp(s) * env);
    }
    return b;
}

std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// Every effect comes out at the same short-term loudness, below full scale.
constexpr double kEffectRms = 0.17;  // about -15.4 dBFS over the loudest 30 ms
constexpr double kMaxPeak = 0.85;  // about -1.4 dBFS

void finish(Buffer& b, double fade) {
    fade_out(b, fade);
    normalise(b, kEffectRms, kMaxPeak);
}

}  // namespace

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double sine(double phase) {
    const auto& t = sine_table();
    double x = (phase - std::floor(phase)) * kTable;
    int i = static_cast<int>(x);
    double f = x - i;
    return t[i] + (t[i + 1] - t[i]) * f;
}

LowPass::LowPass(double cutoff) : a_(1 - std::exp(-2 * M_PI * cutoff / kRate)) {}

double Noise::operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

void mix_into(Buffer& dst, const Buffer& src, std::size_t pos, double gain) {
    if (dst.size() < pos + src.size()) dst.resize(pos + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[pos + i] += static_cast<float>(src[i] * gain);
}

double loudest_rms(const Buffer& b, double window) {
    std::size_t n = std::max<std::size_t>(1, at(window));
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        if (i >= n) sum -= static_cast<double>(b[i - n]) * b[i - n];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / static_cast<double>(std::min(n, std::max<std::size_t>(1, b.size()))));
}

double peak(const Buffer& b) {
    double p = 0;
    for (float x : b) p = std::max(p, static_cast<double>(std::fabs(x)));
    return p;
}

double db(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -999; }

void normalise(Buffer& b, double rms, double max_peak) {
    double now = loudest_rms(b), p = peak(b);
    if (now <= 0 || p <= 0) return;
    double g = std::min(rms / now, max_peak / p);
    for (float& x : b) x = static_cast<float>(x * g);
}

void fade_out(Buffer& b, double seconds) {
    std::size_t n = std::min(b.size(), at(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        b[b.size() - 1 - i] *= static_cast<float>(t * t);
    }
}

Buffer make_menu_select() {
    // A soft wooden tick: a damped tone with a breath of noise at the onset.
    Buffer b = struck(1500, 0.06, {{1, 1.0, 0.012}, {2.3, 0.35, 0.005}}, 0.0005);
    Noise noise(0xC11Cu);
    LowPass lp(4000);
    for (std::size_t i = 0; i < at(0.004); ++i) b[i] += static_cast<float>(0.4 * lp(noise()) * (1 - i / (0.004 * kRate)));
    finish(b, 0.02);
    return b;
}

Buffer make_ding() {
    // A bright bell: inharmonic partials that die away fast, so hits never pile up.
    Buffer b = struck(1318.5, 0.26, {{1, 1.0, 0.05}, {2.0, 0.35, 0.04}, {2.76, 0.45, 0.04}, {5.4, 0.18, 0.02}, {8.93, 0.08, 0.012}});
    finish(b, 0.08);
    return b;
}

Buffer make_dong() {
    // Muted and low: nearly a pure tone with a short felt-hammer attack.
    Buffer b = struck(196, 0.26, {{1, 1.0, 0.045}, {2, 0.25, 0.03}, {3, 0.06, 0.02}}, 0.006);
    LowPass lp(1200);
    for (float& x : b) x = static_cast<float>(lp(x));
    finish(b, 0.08);
    return b;
}

Buffer make_win() {
    // A cheerful climb up C major ending on a ringing chord.
    Buffer b(at(1.05));
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        Buffer n = struck(midi_hz(notes[i]), 0.9 - 0.1 * i, {{1, 1.0, 0.22}, {3, 0.18, 0.08}, {4.0, 0.12, 0.05}});
        mix_into(b, n, at(0.09 * i), i == 4 ? 1.0 : 0.8);
    }
    for (double note : {79.0, 84.0, 88.0, 91.0}) {
        Buffer n = struck(midi_hz(note), 0.6, {{1, 0.5, 0.25}, {2, 0.1, 0.1}});
        mix_into(b, n, at(0.45), 0.5);
    }
    b.resize(at(1.05));
    finish(b, 0.25);
    return b;
}

Buffer make_win_jackpot() {
    // A brass fanfare (C, C, C, F, G, C) over a bass, crowned with sparkles.
    Buffer b(at(3.1));
    struct Hit {
        double t, len;
        std::vector<double> notes;
    };
    const Hit hits[] = {
        {0.00, 0.13, {60, 64, 67}}, {0.17, 0.13, {60, 64, 67}}, {0.34, 0.13, {60, 64, 67}},
        {0.52, 0.34, {65, 69, 72}}, {0.92, 0.34, {67, 71, 74}}, {1.32, 1.25, {64, 67, 72, 76}},
    };
    const double bass[] = {36, 36, 36, 41, 43, 36};
    int k = 0;
    for (const auto& h : hits) {
        for (double note : h.notes) mix_into(b, brass(midi_hz(note), h.len), at(h.t), 0.28);
        mix_into(b, struck(midi_hz(bass[k]), h.len + 0.3, {{1, 1.0, 0.3}, {2, 0.4, 0.15}}), at(h.t), 0.5);
        ++k;
    }
    // A run of bells up two octaves, then random twinkles from a fixed seed.
    const double run[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i)
        mix_into(b, struck(midi_hz(run[i]), 0.5, {{1, 1, 0.15}, {2.76, 0.2, 0.05}}), at(1.32 + 0.06 * i), 0.3);
    Noise pick(0x57A5u);
    const double twinkle[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (double t = 1.8; t < 2.7; t += 0.07) {
        int idx = static_cast<int>((pick() + 1) * 4) % 8;
        mix_into(b, struck(midi_hz(twinkle[idx]), 0.3, {{1, 1, 0.07}, {2.76, 0.3, 0.03}}), at(t),
                 0.22 * (1 - (t - 1.8) / 1.1));
    }
    b.resize(at(3.1));
    finish(b, 0.6);
    return b;
}

Buffer make_lose() {
    // A gentle sigh down G, E flat, C.
    Buffer b(at(0.72));
    const double notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) {
        Buffer n = struck(midi_hz(notes[i]), 0.72 - 0.17 * i, {{1, 1.0, i == 2 ? 0.25 : 0.12}, {2, 0.2, 0.06}, {3, 0.08, 0.04}}, 0.01);
        mix_into(b, n, at(0.17 * i), 1.0);
    }
    LowPass lp(2500);
    for (float& x : b) x = static_cast<float>(lp(x));
    b.resize(at(0.72));
    finish(b, 0.2);
    return b;
}

namespace {

bool write_file(const std::filesystem::path& file, const Buffer& b, int format, std::string& error, double quality) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!f) {
        error = "cannot write " + file.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    if (quality >= 0) sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // In modest blocks: the Vorbis encoder does not take a whole track at once.
    bool ok = true;
    for (std::size_t pos = 0; pos < b.size() && ok; pos += 4096) {
        sf_count_t n = static_cast<sf_count_t>(std::min<std::size_t>(4096, b.size() - pos));
        ok = sf_writef_float(f, b.data() + pos, n) == n;
    }
    if (!ok) error = "short write to " + file.string() + ": " + sf_strerror(f);
    if (sf_close(f) != 0 && ok) {
        error = "cannot finish " + file.string();
        ok = false;
    }
    return ok;
}

}  // namespace

bool write_wav(const std::filesystem::path& file, const Buffer& b, std::string& error) {
    return write_file(file, b, SF_FORMAT_WAV | SF_FORMAT_PCM_16, error, -1);
}

bool write_ogg(const std::filesystem::path& file, const Buffer& b, std::string& error) {
    return write_file(file, b, SF_FORMAT_OGG | SF_FORMAT_VORBIS, error, 0.35);
}

}  // namespace forge
