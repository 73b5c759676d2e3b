// Fixed-step frame pacing against a monotonic clock: how many game frames
// are due now, and how long to sleep until the next one. Pure arithmetic on
// clock ticks, so it can be checked with made-up times.
#pragma once

#include <cstdint>

namespace ardessa {

class FramePacer {
public:
    // `ticks_per_second`: the clock's resolution; `max_catch_up`: the most
    // frames run in one go after a stall (the rest of the backlog is dropped).
    FramePacer(std::uint64_t ticks_per_second, int frames_per_second = 60, int max_catch_up = 4);

    // The schedule starts now: the first frame is due at once.
    void start(std::uint64_t now);

    // The frames due at `now`, at most max_catch_up; the schedule advances
    // past them. After a longer stall the schedule restarts from `now`.
    int take_due(std::uint64_t now);

    // Ticks from `now` until the next frame is due (0 when one is due).
    std::uint64_t ticks_until_next(std::uint64_t now) const;

    // The same in whole milliseconds, rounded up, so a sleep of that long
    // never wakes before the frame is due.
    std::uint32_t ms_until_next(std::uint64_t now) const;

private:
    std::uint64_t due_tick(std::uint64_t frame) const;

    std::uint64_t tps_;
    std::uint64_t fps_;
    int max_catch_up_;
    std::uint64_t origin_ = 0;  // the tick of frame 0 of the current schedule
    std::uint64_t next_ = 0;    // index of the next frame to run
};

}  // namespace ardessa
