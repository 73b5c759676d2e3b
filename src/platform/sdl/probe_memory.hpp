// What the GL check found, remembered by GL driver in a small file of the
// data folder, so that a later start need not wait for the check before its
// first frame: it draws as the check found last time, and checks again while
// it runs, for the start after.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/own_file.hpp"
#include "platform/sdl/renderer_choice.hpp"

namespace ardessa {

// What the GL driver is, as far as the answer of the check hangs on it: the
// display, the variables that steer GL, and the libraries and devices it
// loads from (a new driver, a new card). The same on every start until one
// of them changes.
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
