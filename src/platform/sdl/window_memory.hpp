// The window's place between launches: a small file of its own in the data
// folder (never the save file), read once as the window opens and replaced
// through the game's save writer once the window has held still for a
// moment after a move, a resize or a switch of full screen, and as the app
// ends. A damaged or absurd file is ignored with a line in the log and
// replaced at the next write; one that cannot be read, or that is not a
// plain file, is left alone and never written over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/window_place.hpp"
#include "platform/storage/own_file.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

class WindowMemory {
public:
    // The file's name in the data folder.
    static constexpr const char* kFileName = "window.ini";
    // How long the window must hold still before its place is written.
    static constexpr std::uint64_t kSettleMs = 500;
    // A larger file is not one of ours.
    static constexpr std::size_t kLargestFile = 4096;

    // No file: nothing is read or written. `writer` null: read only (the
    // folder is not this copy's to write).
    WindowMemory() = default;
    WindowMemory(std::filesystem::path file, SaveWriter* writer);

    // The place in the file, if it holds a sound one.
    std::optional<WindowPlace> recall();

    // The window is now at `place` (at `now_ms` on any steady clock).
    void note(const WindowPlace& place, std::uint64_t now_ms);
    // Writes the place noted last once it has held for kSettleMs.
    void tick(std::uint64_t now_ms);
    // Writes the place noted last now, if it is not what the file holds.
    void flush();

private:
    OwnFile file_;
    std::optional<WindowPlace> waiting_;
    std::uint64_t since_ = 0;
};

}  // namespace ardessa
