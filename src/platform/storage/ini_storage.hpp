// savedata.ini: an in-memory mirror of the file, holding exactly the keys the
// file held or the game has written since, and durable, atomic replacement
// of the file on every write group.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace ardessa {

class IniStorage final : public Storage {
public:
    // Loads `path` at once. A missing file is an empty store; a file that
    // exists but cannot be read leaves the store read-only in memory: it is
    // never replaced or deleted during this launch.
    explicit IniStorage(std::filesystem::path path);

    double read(std::string_view section, std::string_view key) const override;
    bool contains(std::string_view section, std::string_view key) const override;
    void write_group(std::span<const SaveValue> values) override;

    // False when the file existed but could not be read.
    bool loaded() const override { return readable_; }
    const std::filesystem::path& path() const { return path_; }

    // The text the file would hold now.
    std::string render() const;

private:
    struct Line {
        std::string raw;     // kept verbatim when not a key of ours
        std::string key;     // empty for a non-key line
        double value = 0;
        bool valid = false;  // the value reads as a finite number
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };
    void parse(const std::string& text);
    const Line* find(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
    std::vector<Section> sections_;  // sections_[0] holds lines before any header
    bool readable_ = true;
};

// Text for a real number that reads back as exactly the same value.
std::string format_real(double value);
// Parse a real number; nullopt for text that is not a finite number.
std::optional<double> parse_real(std::string_view text);

}  // namespace ardessa
