// A small file of its own in the data folder beside the save (the window's
// place, what the GL check found), never the save: read once, then replaced
// through the game's save writer. One that cannot be read, or is not a plain file, is
// left alone and never written over.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/save_writer.hpp"

namespace ardessa {

class OwnFile {
public:
    OwnFile() = default;
    // `writer` null: read only. `what` says in the log what the file keeps.
    OwnFile(std::filesystem::path file, SaveWriter* writer, std::string what, std::size_t largest);

    // Its text (once; nullopt when there is none to be had, said in the log
    // when the file could not be read).
    std::optional<std::string> read();
    const std::filesystem::path& path() const { return file_; }
    // Replaces it by `text`, unless that is what it holds.
    void write(std::string text);

private:
    std::filesystem::path file_;
    SaveWriter* writer_ = nullptr;
    std::string what_;
    std::size_t largest_ = 0;
    SaveWriter::FileId id_ = -1;
    bool read_ = false;
    std::string on_disk_;
};

}  // namespace ardessa
