#include "platform/runtime/frame_pacer.hpp"

#include "platform/runtime/frames.hpp"

namespace ardessa {

FramePacer::FramePacer(std::uint64_t ticks_per_second, int frames_per_second, int max_catch_up)
    : tps_(ticks_per_second ? ticks_per_second : 1),
      fps_(frames_per_second > 0 ? static_cast<std::uint64_t>(frames_per_second) : kFrameRate),
      max_catch_up_(max_catch_up > 0 ? max_catch_up : 1) {}

// Frame k is due at origin + k / fps seconds, computed from the origin each
// time so that rounding never accumulates into drift.
std::uint64_t FramePacer::due_tick(std::uint64_t frame) const {
    const std::uint64_t whole = frame / fps_;
    const std::uint64_t part = frame % fps_;
    return origin_ + whole * tps_ + part * tps_ / fps_;
}

void FramePacer::start(std::uint64_t now) {
    origin_ = now;
    next_ = 0;
}

int FramePacer::take_due(std::uint64_t now) {
    int due = 0;
    while (due < max_catch_up_ && due_tick(next_) <= now) {
        ++next_;
        ++due;
    }
    // Still behind after the catch-up: drop the backlog and restart the
    // schedule so the next frame comes one interval from now.
    if (due == max_catch_up_ && due_tick(next_) <= now) {
        origin_ = now;
        next_ = 1;
    }
    return due;
}

std::uint64_t FramePacer::ticks_until_next(std::uint64_t now) const {
    const std::uint64_t at = due_tick(next_);
    return at > now ? at - now : 0;
}

std::uint32_t FramePacer::ms_until_next(std::uint64_t now) const {
    const std::uint64_t ticks = ticks_until_next(now);
    return static_cast<std::uint32_t>((ticks * 1000 + tps_ - 1) / tps_);
}

}  // namespace ardessa
