// The player's wish for less motion on the screen, kept between launches in
// a small file of the window's own in the data folder (never the save file),
// beside its place: "reduced=1" or "reduced=0" under [motion]. Set from the
// command line and remembered; without it the file says, and without the
// file motion is full.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/storage/own_file.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

class MotionMemory {
public:
    static constexpr const char* kFileName = "motion.ini";
    // A larger file is not one of ours.
    static constexpr std::size_t kLargestFile = 4096;

    // No file: nothing is read or written. `writer` null: read only.
    MotionMemory() = default;
    MotionMemory(std::filesystem::path file, SaveWriter* writer);

    // Whether motion is to be reduced: `asked` (from the command line) when
    // given, and then written down; otherwise what the file holds. A file
    // that cannot be read, or is not a plain file, is left as it is; one
    // that says nothing sound is read as full motion and replaced only
    // when asked.
    bool reduced(std::optional<bool> asked);

private:
    OwnFile file_;
};

}  // namespace ardessa
