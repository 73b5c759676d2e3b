// The check of what SDL's accelerated renderer would be, made in a child
// process (the game's own binary, run with kProbeArgument): loading a GL
// driver costs its memory for good (Mesa's llvmpipe alone keeps some 55 to
// 80 MB resident once loaded), so the game itself loads GL only when it is
// going to draw with it. The child runs once the game's first frame is on
// view, so that it takes nothing from that frame.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/sdl/renderer_choice.hpp"

namespace ardessa {

// The argument that makes the game's binary run the check and nothing else.
inline constexpr const char* kProbeArgument = "--probe-renderer";

class RendererProbe {
public:
    // Starts the check; started() is false where it cannot be made (not on
    // Linux, no /proc, no process to be had).
    static RendererProbe start();
    // Whether a check can be made on this system at all.
    static bool possible();

    RendererProbe() = default;
    RendererProbe(RendererProbe&& other) noexcept;
    RendererProbe& operator=(RendererProbe&&) = delete;
    RendererProbe(const RendererProbe&) = delete;
    ~RendererProbe();

    bool started() const { return pid_ > 0; }
    const std::string& why_not() const { return why_not_; }

    // Whether the child has given its report (wait() then returns at once).
    bool answered() const;
    // Whether `timeout_ms` have passed since it started.
    bool overdue(int timeout_ms) const;
    // The time since it started.
    int elapsed_ms() const;
    // Waits for the child's report until `timeout_ms` after it started; a
    // child still running then is killed.
    ProbeReport wait(int timeout_ms);

private:
    void stop();

    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_;
    int out_ = -1;  // the read end of the child's standard output
    std::string why_not_;
};

// The child's side: makes the renderer SDL would make for a hidden window,
// prints its name and GL_RENDERER string on two lines, and leaves.
int run_renderer_probe();

}  // namespace ardessa
