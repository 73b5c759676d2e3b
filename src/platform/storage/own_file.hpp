// A small file of its own in the data folder beside the save (the window's
// place, what the GL check found, the multi-card screen's cards), never the
// save: read once, then replaced through the game's save writer. One that
// cannot be read, or is not a plain file, is left alone and never written
// over.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

class OwnFile final : public TextFile {
public:
    OwnFile() = default;
    // `writer` null: read only. `what` says in the log what the file keeps.
    OwnFile(std::filesystem::path file, SaveWriter* writer, std::string what, std::size_t largest);

    // Reads it now, unless it has been: at start-up, so that what a write
    // cut off by a kill left beside it goes at once.
    void load();
    // Its text (once; nullopt when there is none to be had, said in the log
    // when the file could not be read).
    std::optional<std::string> read() override;
    const std::filesystem::path& path() const { return file_; }
    std::string where() const override { return file_.string(); }
    // Replaces it by `text`, unless that is what it holds.
    void write(std::string text) override;

private:
    std::filesystem::path file_;
    SaveWriter* writer_ = nullptr;
    std::string what_;
    std::size_t largest_ = 0;
    SaveWriter::FileId id_ = -1;
    bool loaded_ = false;
    bool handed_ = false;
    std::optional<std::string> text_;
    std::string on_disk_;
};

}  // namespace ardessa
