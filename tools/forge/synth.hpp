// A small synthesiser for the game's effects and music: table oscillators,
// envelopes and one-pole filters, all mono at 44100 Hz.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace forge {

inline constexpr int kRate = 44100;
using Buffer = std::vector<float>;

double midi_hz(double note);

// Sine through a table with linear interpolation; `phase` in cycles.
double sine(double phase);

// One-pole low-pass and high-pass filters, cut-off in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff);
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_, y_ = 0;
};
class HighPass {
public:
    explicit HighPass(double cutoff) : lp_(cutoff) {}
    double operator()(double x) { return x - lp_(x); }

private:
    LowPass lp_;
};

// White noise in [-1, 1) from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 1) {}
    double operator()();

private:
    std::uint64_t state_;
};

// Adds `src` into `dst` at sample `at`, growing `dst` as needed.
void mix_into(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1.0);

// Short-term loudness: the largest RMS over windows of `window` seconds.
double loudest_rms(const Buffer& b, double window = 0.03);
double peak(const Buffer& b);
double db(double amplitude);

// Scales to the loudness `rms`, then down further if the peak would pass `max_peak`.
void normalise(Buffer& b, double rms, double max_peak);
// Fades the last `seconds` to silence, so an effect never ends on a click.
void fade_out(Buffer& b, double seconds);

// The effects.
Buffer make_menu_select();
Buffer make_ding();
Buffer make_dong();
Buffer make_win();
Buffer make_win_jackpot();
Buffer make_lose();
// The background loop; it ends where it begins.
Buffer make_music();

bool write_wav(const std::filesystem::path& file, const Buffer& b, std::string& error);
bool write_ogg(const std::filesystem::path& file, const Buffer& b, std::string& error);

}  // namespace forge
