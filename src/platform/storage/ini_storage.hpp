// savedata.ini: an in-memory mirror of the file (ini_document.hpp: the
// format), holding exactly the keys the file held or the game has written
// since, and on every write group the whole new text handed to the writer
// (save_writer.hpp), which replaces the file atomically and durably.
//
// Loading, once at start:
//  - No file: an empty store (a new player).
//  - A link: followed. Writes go to the file it leads to, and the link stays.
//  - A file that cannot be read (a link to nothing, a folder, a pipe, a path
//    that cannot be followed, a read error) is never replaced or deleted: the
//    store lives in memory for this launch, loaded() is false (the player is
//    not taken for a new one) and writes change only the mirror.
//  - A file that holds nothing we could have written (random bytes, text of
//    another program) is moved aside to "savedata.ini.damaged-<date>" and
//    play starts as on a fresh install. A save with binary garbage among its
//    lines keeps its values: the whole file is kept aside under that name
//    and the save is rewritten at once without the garbage.
//  - A file far larger than any the game writes is read piece by piece,
//    keeping only the keys the game reads; the whole file is kept aside as
//    "savedata.ini.large-<date>" and the save is rewritten at once with
//    those keys alone.
//  - Temporary files of unfinished saves are removed.
// Moving, keeping and rewriting happen only when this copy may write to the
// folder (it holds the folder's lock); otherwise the store is memory only.
//
// Writing: a write that fails keeps the values in memory; the next write
// (or the writer's last try at exit) carries them too.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

struct IniOptions {
    // The keys the game reads, by section. A file too large to keep whole
    // keeps only these; empty keeps every line of any file.
    std::vector<std::pair<std::string, std::string>> keys;
    // False: leave the folder as it is (another copy, or no right to write)
    // and keep the values in memory only.
    bool may_write = true;
    // Files larger than this are read piece by piece.
    std::size_t whole_limit = 1 << 20;
};

class IniStorage final : public Storage {
public:
    // Loads `path` at once; each write group reaches the disk before
    // write_group returns.
    explicit IniStorage(std::filesystem::path path);
    // Loads `path` at once; writes go through `writer`, which must outlive
    // the store.
    IniStorage(std::filesystem::path path, SaveWriter& writer, IniOptions options = {});
    // No file at all (no usable data folder): values live in memory. With
    // `cut_off` a save may exist out of reach, so loaded() is false.
    static std::unique_ptr<IniStorage> in_memory(std::string why, bool cut_off = false);

    double read(std::string_view section, std::string_view key) const override;
    bool contains(std::string_view section, std::string_view key) const override;
    void write_group(std::span<const SaveValue> values) override;
    void flush() override;

    // False when the file existed but could not be read.
    bool loaded() const override { return readable_; }
    // Whether the last write group reached the disk (true before any write;
    // never for a store that does not write).
    bool last_write_ok() const;
    const std::filesystem::path& path() const { return path_; }
    // Whether write groups go to the disk (the file was read, or there was
    // none, and this copy may write); false: the store is memory only.
    bool writes() const { return readable_ && file_ >= 0; }
    // The file's place in the writer (-1 when it writes nothing).
    SaveWriter::FileId writer_file() const { return file_; }
    // Where writes go: the file the path's links lead to.
    const std::filesystem::path& real_path() const { return real_; }

    // The text the file would hold now.
    std::string render() const { return doc_.render(); }

private:
    IniStorage();
    void load();
    bool read_file(int fd, const struct stat& st);
    void settle_damage();
    void unreadable(const std::string& why);
    void not_saving(const std::string& why);

    std::filesystem::path path_;
    std::filesystem::path real_;
    IniOptions options_;
    std::unique_ptr<SaveWriter> own_writer_;
    SaveWriter* writer_ = nullptr;
    SaveWriter::FileId file_ = -1;
    IniDocument doc_;
    bool readable_ = true;
    bool streamed_ = false;
    bool blank_ = true;
    std::string memory_only_;  // why nothing is written, when nothing is
    bool told_not_saving_ = false;
    mode_t mode_ = 0644;  // the mode of the file we read, kept by rewrites
};

}  // namespace ardessa
