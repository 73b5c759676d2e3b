// savedata.ini: an in-memory mirror of the file, holding exactly the keys the
// file held or the game has written since, and a durable, atomic replacement
// of the file on every write group.
//
// The file format as we read and write it:
//  - Lines end in LF or CRLF. A rewrite uses the ending of the file's first
//    line (CRLF stays CRLF); a new file uses LF. A UTF-8 byte order mark at the
//    start is skipped when reading and written back when the file had one.
//  - "[name]" starts a section; spaces and tabs around the line and inside the
//    brackets are ignored ("[ prefs ]" is section prefs). Lines before the
//    first header belong to no section and are never read as keys.
//  - "key = value" holds one real number; spaces and tabs around the key, the
//    '=' and the value are ignored, and a value in double quotes is accepted.
//    Section names and keys are case-sensitive.
//  - Lines starting with ';' or '#' are comments. Comments, blank lines,
//    unknown sections and keys, and lines that are none of the above
//    (garbage) are kept verbatim through every rewrite, and otherwise ignored.
//  - A key given more than once in a section (or in two sections of the same
//    name): the last one counts, and a write replaces that last line. Earlier
//    copies stay in the file as they were; they are shadowed again on reload.
//  - A value that is not a finite number ("abc", "nan", "inf", "1e999", an
//    empty value) reads as a missing key (0, contains() false); a write of
//    that key replaces the line.
//  - Numbers are written in the shortest text that reads back as exactly the
//    same double (std::to_chars) and read with fast_float, so every platform
//    reads the same value. A key the game writes for the first time goes to
//    the end of the last section of that name (ahead of its trailing blank
//    lines); a section it needs for the first time goes to the end of the file.
//
// Writing: the whole text goes to "<file>.tmp" beside the file, is flushed to
// disk, renamed over the file, and the folder is flushed. A crash or kill at
// any instant leaves the old file or the new one, each complete. A leftover
// "<file>.tmp" is an unfinished write: it is never read, and is removed when
// the file is loaded.
//
// Failures: a file that exists but cannot be read (not a regular file, a path
// that cannot be resolved, a read error) is never replaced or deleted; the
// store then lives in memory for this launch, loaded() is false and writes
// change only the mirror. A write that fails (say the folder is gone) keeps
// the values in memory and is logged; the next write tries again with the
// whole mirror, so nothing of the failed group is lost once it succeeds.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace ardessa {

class IniStorage final : public Storage {
public:
    // Loads `path` at once. A missing file is an empty store.
    explicit IniStorage(std::filesystem::path path);

    double read(std::string_view section, std::string_view key) const override;
    bool contains(std::string_view section, std::string_view key) const override;
    void write_group(std::span<const SaveValue> values) override;

    // False when the file existed but could not be read.
    bool loaded() const override { return readable_; }
    // Whether the last write group reached the disk (true before any write).
    bool last_write_ok() const { return last_write_ok_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path temp_path() const;

    // The text the file would hold now.
    std::string render() const;

private:
    struct Line {
        std::string raw;              // the line as it stands, without its ending
        std::string key;              // empty for a line that is not a key
        std::optional<double> value;  // nullopt when not a finite number
    };
    struct Section {
        std::string name;
        std::string header;  // the header line as it stands; unused for the leading lines
        std::vector<Line> lines;
    };
    void load();
    void parse(std::string_view text);
    void remove_stale_temp() const;
    bool persist();
    void set(std::string_view section, std::string_view key, double value);

    Line* find(std::string_view section, std::string_view key);
    const Line* find(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
    std::vector<Section> sections_;  // sections_[0] holds the lines before any header
    bool readable_ = true;
    bool bom_ = false;
    bool crlf_ = false;
    mode_t mode_ = 0644;  // the mode of the file we read, kept by rewrites
    bool last_write_ok_ = true;
    bool told_not_saving_ = false;
};

// Text for a real number that reads back as exactly the same value.
std::string format_real(double value);
// Parse a real number; nullopt for text that is not a finite number.
std::optional<double> parse_real(std::string_view text);

}  // namespace ardessa
