// What the GL check found, remembered by GL driver in a small file of the
// data folder: a later start with the same driver draws as the check found
// last time from its first frame, and checks again once that frame is on
// view, for the start after.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/renderer_choice.hpp"
#include "platform/storage/own_file.hpp"

namespace ardessa {

// Where the GL driver's files are looked for: the folder of SDL's library,
// where the GL libraries it loads lie too, and the root of the system's
// folders (/dev, /sys, /proc, /etc, /usr/share); a test lays out its own.
struct GlDriverPlaces {
    std::filesystem::path libs;
    std::filesystem::path root = "/";
};
GlDriverPlaces gl_driver_places();

// What the GL driver is, as far as the answer of the check hangs on it: the
// display and the variables that steer GL; the GL and vendor libraries, the
// DRI drivers and the vendor files of GL's dispatch, each by its size, time
// and inode; the cards in /dev/dri and what they are; NVIDIA's driver
// version. Not the times of the folders they lie in, which change with any
// package installed. The same on every start until one of them changes.
std::string gl_driver_fingerprint(const GlDriverPlaces& places);
std::string gl_driver_fingerprint();

class ProbeMemory {
public:
    static constexpr const char* kFileName = "renderer.ini";

    ProbeMemory() = default;
    // `writer` null: read only.
    ProbeMemory(std::filesystem::path file, SaveWriter* writer);

    // What the check found for `driver` at an earlier start, if it ran then.
    std::optional<ProbeReport> recall(const std::string& driver);
    // Keeps what it found now (a check that did not run is not kept).
    void remember(const std::string& driver, const ProbeReport& report);

private:
    OwnFile file_;
};

}  // namespace ardessa
