// Where this launch keeps its save, decided once at start: the data folder
// (locked by this copy), the writer thread and the save file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/storage/data_folder.hpp"
#include "platform/storage/file_system.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/line_log.hpp"
#include "platform/storage/own_file.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

class SaveSetup {
public:
    // `dir` empty: no data folder could be found.
    // `files`: the file calls it makes (a page's wraps the real ones to copy
    // every change to the browser's storage).
    explicit SaveSetup(const std::string& dir, SaveWriter::Mode mode = SaveWriter::Mode::Background,
                       FileSystem& files = posix_file_system());
    ~SaveSetup();

    // Another copy of the game holds the folder: this one must leave it alone.
    bool taken() const { return folder_.state() == DataFolder::State::Taken; }
    const DataFolder& folder() const { return folder_; }
    Storage& storage() { return *storage_; }
    // The recall of settled games, beside the save.
    LineLog& history() { return *history_; }
    // The multi-card screen's cards, beside the save; none without a
    // folder that can be read.
    TextFile* cards() { return cards_ ? &*cards_ : nullptr; }
    SaveWriter& writer() { return *writer_; }
    // Why nothing of this launch will be kept (no usable folder, a save that
    // cannot be read), for the player; empty when the game saves.
    std::string why_not_saving() const;

    // Writes what is waiting and stops the writer: the last step before exit.
    void finish();

private:
    DataFolder folder_;
    std::unique_ptr<SaveWriter> writer_;
    std::unique_ptr<IniStorage> storage_;
    std::unique_ptr<LineLog> history_;
    std::optional<OwnFile> cards_;
};

// The recall's file in a data folder, and how many games it keeps.
inline constexpr const char* kHistoryFile = "history.jsonl";
inline constexpr std::size_t kHistoryGames = 200;

// The options the game's save file is read with: the keys it uses.
IniOptions game_save_options(bool may_write);

}  // namespace ardessa
