// The lounge loop: electric piano comping, walking bass, brushes and ride, a
// soft pad and, on the second pass, a vibraphone line. 32 bars at 100 BPM.
// The loop is rendered with one extra stretch of decays, which is folded back
// onto its beginning, so the last sample leads straight into the first.
#include <algorithm>
#include <array>
#include <cmath>

#include "synth.hpp"

namespace forge {
namespace {

constexpr int kBeat = kRate * 60 / 100;  // 26460 samples
constexpr int kBarBeats = 4;
constexpr int kBars = 32;
constexpr std::size_t kLoop = static_cast<std::size_t>(kBeat) * kBarBeats * kBars;
constexpr std::size_t kTail = kRate * 4;
constexpr double kSwing = 2.0 / 3.0;  // where the off-beat eighth falls

struct Chord {
    int root;                 // bass root, MIDI
    int third;                // semitones from the root to its third
    std::array<int, 4> keys;  // piano voicing, MIDI
};

// ii-V-I turns in C, ending on A7 so the last bar leads back to Dm.
constexpr std::array<Chord, 16> kChart = {{
    {38, 3, {53, 57, 60, 64}},  // Dm9
    {43, 4, {53, 59, 64, 69}},  // G13
    {48, 4, {52, 55, 59, 62}},  // Cmaj9
    {45, 4, {55, 58, 61, 64}},  // A7b9
    {38, 3, {53, 57, 60, 64}},  // Dm9
    {43, 4, {53, 59, 62, 67}},  // G7
    {40, 3, {55, 59, 62, 64}},  // Em7
    {45, 4, {55, 61, 64, 69}},  // A7
    {41, 4, {53, 57, 60, 64}},  // Fmaj7
    {41, 3, {53, 56, 60, 62}},  // Fm6
    {40, 3, {55, 59, 62, 64}},  // Em7
    {45, 4, {55, 58, 61, 64}},  // A7b9
    {38, 3, {53, 57, 60, 64}},  // Dm9
    {43, 4, {53, 59, 64, 69}},  // G13
    {48, 4, {55, 59, 60, 64}},  // Cmaj7
    {45, 4, {55, 58, 61, 67}},  // A7b9
}};

// Every note sounds a few milliseconds after its grid point, so the loop's
// first sample lies among the last bar's decays rather than on fresh attacks.
constexpr std::size_t kLead = 256;

std::size_t beat_pos(int bar, double beat) {
    return static_cast<std::size_t>(bar) * kBarBeats * kBeat + static_cast<std::size_t>(beat * kBeat) + kLead;
}

// Attack, then hold until `len`, then a linear release: never ends on a jump.
struct Gate {
    std::size_t attack, len, release;
    double at(std::size_t i) const {
        double a = attack ? std::min(1.0, static_cast<double>(i) / attack) : 1.0;
        if (i < len) return a;
        return i < len + release ? a * (1.0 - static_cast<double>(i - len) / release) : 0.0;
    }
    std::size_t total() const { return len + release; }
};

void guard(Buffer& out, std::size_t end) {
    if (out.size() < end) out.resize(end, 0.0f);
}

void epiano(Buffer& out, std::size_t pos, double hz, double seconds, double vel) {
    Gate g{static_cast<std::size_t>(0.003 * kRate), static_cast<std::size_t>(seconds * kRate),
           static_cast<std::size_t>(0.22 * kRate)};
    guard(out, pos + g.total());
    double pc = 0, pm = 0, pt = 0, decay = 1, index = 1;
    const double kd = std::exp(-1.0 / (1.5 * kRate)), ki = std::exp(-1.0 / (0.35 * kRate)),
                 kt = std::exp(-1.0 / (0.03 * kRate));
    double tine = 1;
    for (std::size_t i = 0; i < g.total(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double mod = sine(pm) * (0.35 + 1.9 * index) / (2 * M_PI);
        double s = sine(pc + mod) + 0.06 * tine * sine(pt);
        double trem = 1 + 0.1 * std::sin(2 * M_PI * 4.3 * t);
        out[pos + i] += static_cast<float>(vel * g.at(i) * decay * trem * s);
        pc += hz / kRate;
        pm += hz / kRate;
        pt += 14 * hz / kRate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        pt -= std::floor(pt);
        decay *= kd;
        index *= ki;
        tine *= kt;
    }
}

void bass(Buffer& out, std::size_t pos, double hz, double seconds, double vel) {
    Gate g{static_cast<std::size_t>(0.004 * kRate), static_cast<std::size_t>(seconds * kRate),
           static_cast<std::size_t>(0.06 * kRate)};
    guard(out, pos + g.total());
    LowPass lp(700);
    double ph = 0, decay = 1;
    const double kd = std::exp(-1.0 / (0.9 * kRate));
    for (std::size_t i = 0; i < g.total(); ++i) {
        double s = sine(ph) + 0.45 * sine(2 * ph) + 0.15 * sine(3 * ph);
        out[pos + i] += static_cast<float>(vel * g.at(i) * decay * lp(s));
        ph += hz / kRate;
        ph -= std::floor(ph);
        decay *= kd;
    }
}

void pad(Buffer& out, std::size_t pos, double hz, double seconds, double vel) {
    Gate g{static_cast<std::size_t>(0.7 * kRate), static_cast<std::size_t>(seconds * kRate),
           static_cast<std::size_t>(1.1 * kRate)};
    guard(out, pos + g.total());
    double p1 = 0, p2 = 0.3, p3 = 0.6;
    for (std::size_t i = 0; i < g.total(); ++i) {
        double s = sine(p1) + sine(p2) + 0.25 * sine(p3);
        out[pos + i] += static_cast<float>(vel * g.at(i) * s);
        p1 += hz * 0.9985 / kRate;
        p2 += hz * 1.0015 / kRate;
        p3 += hz * 2.002 / kRate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        p3 -= std::floor(p3);
    }
}

void vibe(Buffer& out, std::size_t pos, double hz, double seconds, double vel) {
    Gate g{static_cast<std::size_t>(0.002 * kRate), static_cast<std::size_t>((seconds + 0.4) * kRate),
           static_cast<std::size_t>(0.3 * kRate)};
    guard(out, pos + g.total());
    double ph = 0, decay = 1, bright = 1;
    const double kd = std::exp(-1.0 / (1.2 * kRate)), kb = std::exp(-1.0 / (0.15 * kRate));
    for (std::size_t i = 0; i < g.total(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = sine(ph) + 0.15 * bright * sine(4 * ph);
        double trem = 1 + 0.25 * std::sin(2 * M_PI * 5.2 * t);
        out[pos + i] += static_cast<float>(vel * g.at(i) * decay * trem * s);
        ph += hz / kRate;
        ph -= std::floor(ph);
        decay *= kd;
        bright *= kb;
    }
}

void ride(Buffer& out, std::size_t pos, double vel, Noise& noise) {
    const std::size_t n = static_cast<std::size_t>(0.7 * kRate);
    guard(out, pos + n);
    const double ratios[] = {3150, 4470, 5830, 7390};
    double ph[4] = {0, 0.25, 0.5, 0.75};
    HighPass hp(6000);
    double decay = 1, hiss = 1;
    const double kd = std::exp(-1.0 / (0.28 * kRate)), kh = std::exp(-1.0 / (0.04 * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            s += sine(ph[k]) * 0.25;
            ph[k] += ratios[k] / kRate;
            ph[k] -= std::floor(ph[k]);
        }
        double fade = i + 400 > n ? static_cast<double>(n - i) / 400 : 1.0;
        out[pos + i] += static_cast<float>(vel * fade * (0.35 * s * decay + 0.8 * hp(noise()) * hiss));
        decay *= kd;
        hiss *= kh;
    }
}

// A brush: filtered noise, either a short slap or a slow circular sweep.
void brush(Buffer& out, std::size_t pos, double seconds, double vel, bool sweep, Noise& noise) {
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    guard(out, pos + n);
    HighPass hp(sweep ? 900 : 1600);
    LowPass lp(sweep ? 3500 : 7000);
    double decay = 1;
    const double kd = std::exp(-1.0 / (0.09 * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        double env = sweep ? std::pow(std::sin(M_PI * t), 2) : std::min(1.0, i / (0.006 * kRate)) * decay * (1 - t);
        out[pos + i] += static_cast<float>(vel * env * lp(hp(noise())));
        decay *= kd;
    }
}

void kick(Buffer& out, std::size_t pos, double vel) {
    const std::size_t n = static_cast<std::size_t>(0.35 * kRate);
    guard(out, pos + n);
    double ph = 0, decay = 1;
    const double kd = std::exp(-1.0 / (0.12 * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = 52 + 60 * std::exp(-t / 0.03);
        double fade = i + 300 > n ? static_cast<double>(n - i) / 300 : 1.0;
        out[pos + i] += static_cast<float>(vel * decay * fade * std::min(1.0, i / 40.0) * sine(ph));
        ph += hz / kRate;
        ph -= std::floor(ph);
        decay *= kd;
    }
}

// The nearest tone of the chord (any octave) to `near`, searching up or down first.
int chord_tone_near(const Chord& c, int near, int direction) {
    for (int d = 0; d < 12; ++d) {
        for (int s : {direction, -direction}) {
            int cand = near + s * d;
            int pc = ((cand - c.root) % 12 + 12) % 12;
            bool ok = pc == 0 || pc == c.third || pc == 7;
            for (int k : c.keys) ok = ok || ((k - cand) % 12 + 12) % 12 == 0;
            if (ok && cand >= 67 && cand <= 84) return cand;
        }
    }
    return near;
}

}  // namespace

Buffer make_music() {
    Buffer out(kLoop + kTail, 0.0f);
    Noise noise(0x10A9Eu);
    Noise chooser(0x3E10D1u);
    const double bar_s = static_cast<double>(kBarBeats * kBeat) / kRate, beat_s = static_cast<double>(kBeat) / kRate;
    int melody = 76;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChart[bar % 16];
        const Chord& next = kChart[(bar + 1) % 16];
        const bool second_pass = bar >= 16;

        // Pad: the whole chord, softly, bar by bar.
        for (int k : c.keys) pad(out, beat_pos(bar, 0), midi_hz(k + 12), bar_s - 0.3, 0.018);
        pad(out, beat_pos(bar, 0), midi_hz(c.root + 12), bar_s - 0.3, 0.02);

        // Electric piano comping, two alternating swung figures, slightly strummed.
        struct Stab {
            double beat, beats, vel;
        };
        const Stab even[] = {{0, 1.3, 0.11}, {2 + kSwing, 1.0, 0.08}};
        const Stab odd[] = {{kSwing, 0.9, 0.09}, {2, 0.6, 0.08}, {3 + kSwing, 0.3, 0.06}};
        auto comp = [&](const Stab& s) {
            for (int v = 0; v < 4; ++v)
                epiano(out, beat_pos(bar, s.beat) + static_cast<std::size_t>(v * 0.007 * kRate), midi_hz(c.keys[v]),
                       s.beats * beat_s, s.vel);
        };
        if (bar % 2 == 0)
            for (const auto& s : even) comp(s);
        else
            for (const auto& s : odd) comp(s);

        // Walking bass: root, third, fifth, then a half step into the next root.
        int walk[4] = {c.root, c.root + c.third, c.root + 7, 0};
        walk[3] = next.root > walk[2] ? next.root - 1 : next.root + 1;
        if (std::abs(walk[3] - walk[2]) > 7) walk[3] = next.root + (next.root < walk[2] ? 1 : -1);
        for (int b = 0; b < 4; ++b) bass(out, beat_pos(bar, b), midi_hz(walk[b]), beat_s * 0.85, 0.32);

        // Drums: ride in swung eighths, brushes on two and four, a soft kick on one.
        const double ride_beats[] = {0, 1, 1 + kSwing, 2, 3, 3 + kSwing};
        for (double rb : ride_beats) ride(out, beat_pos(bar, rb), std::fmod(rb, 1.0) > 0 ? 0.035 : 0.05, noise);
        for (double bb : {1.0, 3.0}) brush(out, beat_pos(bar, bb), 0.25, 0.09, false, noise);
        for (double sb : {0.0, 2.0}) brush(out, beat_pos(bar, sb), beat_s * 2, 0.035, true, noise);
        kick(out, beat_pos(bar, 0), 0.22);
        if (bar % 4 == 3) kick(out, beat_pos(bar, 2 + kSwing), 0.14);

        // Vibraphone line on the second pass, built from chord tones.
        if (second_pass && bar < kBars - 1) {
            static const std::array<std::array<double, 4>, 4> rhythms = {{
                {0, 1 + kSwing, 2 + kSwing, -1}, {kSwing, 2, 3, -1}, {0, 2, -1, -1}, {1, 1 + kSwing, 3, -1}}};
            const auto& r = rhythms[static_cast<std::size_t>((chooser() + 1) * 2) % 4];
            for (int i = 0; i < 4 && r[i] >= 0; ++i) {
                int dir = chooser() > 0 ? 1 : -1;
                if (melody > 80) dir = -1;
                if (melody < 70) dir = 1;
                melody = chord_tone_near(c, melody + dir * 2, dir);
                double until = (i + 1 < 4 && r[i + 1] >= 0) ? r[i + 1] : 4.0;
                vibe(out, beat_pos(bar, r[i]), midi_hz(melody), (until - r[i]) * beat_s * 0.8, 0.085);
            }
        }
    }
    // Fold what rang past the end back onto the start: the loop is seamless.
    for (std::size_t i = kLoop; i < out.size(); ++i) out[i - kLoop] += out[i];
    out.resize(kLoop);
    // Well below the effects (about -24 dBFS RMS) and clear of full scale.
    double sum = 0;
    for (float x : out) sum += static_cast<double>(x) * x;
    double rms = std::sqrt(sum / static_cast<double>(out.size())), p = peak(out);
    if (rms > 0 && p > 0) {
        double g = std::min(0.063 / rms, 0.5 / p);
        for (float& x : out) x = static_cast<float>(x * g);
    }
    return out;
}

}  // namespace forge
