// A LineLog in a file of its own: read once at start (piece by piece, so a
// huge file costs no more than the lines kept), and on every append replaced
// whole through the writer, like the save file. Lines with binary bytes or
// longer than any we write are left out when read; a file that cannot be
// read is never replaced (the log then lives in memory).
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

class FileLineLog final : public LineLog {
public:
    static constexpr std::size_t kLongestLine = 4096;

    FileLineLog(std::filesystem::path path, SaveWriter& writer, std::size_t limit, bool may_write = true);

    const std::deque<std::string>& lines() const override { return lines_; }
    void append(std::string line) override;
    void set_trailing(std::string line) override;
    void flush() override { writer_.flush(); }
    std::size_t limit() const override { return limit_; }

    // False when the file exists but cannot be read (it is then left alone).
    bool readable() const { return readable_; }
    // The file's place in the writer (-1 when the log lives in memory only).
    SaveWriter::FileId writer_file() const { return file_; }
    // Lines that were left out when the file was read.
    std::size_t skipped() const { return skipped_; }

private:
    void load();
    void take(std::string_view line);
    // Hands the writer the file's whole text: the kept lines and the trailing one.
    void submit();

    std::filesystem::path path_;
    SaveWriter& writer_;
    std::size_t limit_;
    bool may_write_;
    bool readable_ = true;
    SaveWriter::FileId file_ = -1;
    std::deque<std::string> lines_;
    std::string trailing_;
    std::size_t skipped_ = 0;
};

// The record of games at `path` as the journal of `save`: a game reaches it
// first and the save follows it in the writer, so the save never counts a
// game the record does not hold; while the save plays from memory the record
// takes nothing either.
std::unique_ptr<FileLineLog> open_journal(std::filesystem::path path, IniStorage& save, SaveWriter& writer,
                                          std::size_t limit);

}  // namespace ardessa
