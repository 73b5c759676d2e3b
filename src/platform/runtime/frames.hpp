// Time is stated once: the game counts frames at this rate, and only the
// platform loop reads a clock.
#pragma once

namespace ardessa {

inline constexpr int kFrameRate = 60;

// A duration in seconds as a whole count of frames, rounded to the nearest.
constexpr int seconds_to_frames(double seconds) {
    const double f = seconds * kFrameRate;
    return static_cast<int>(f >= 0 ? f + 0.5 : f - 0.5);
}

static_assert(seconds_to_frames(0.75) == 45);
static_assert(seconds_to_frames(0.45) == 27);
static_assert(seconds_to_frames(0.2) == 12);
static_assert(seconds_to_frames(0.5) == 30);

}  // namespace ardessa
