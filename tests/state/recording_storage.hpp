// A Storage double that keeps values in memory and records every write group.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.hpp"

namespace ardessa::test {

struct WrittenValue {
    std::string section, key;
    double value;
    bool operator==(const WrittenValue&) const = default;
};

class RecordingStorage final : public Storage {
public:
    double read(std::string_view section, std::string_view key) const override {
        const auto it = values.find({std::string(section), std::string(key)});
        return it == values.end() ? 0.0 : it->second;
    }
    bool contains(std::string_view section, std::string_view key) const override {
        return values.count({std::string(section), std::string(key)}) > 0;
    }
    void write_group(std::span<const SaveValue> group) override {
        auto& g = groups.emplace_back();
        for (const auto& v : group) {
            g.push_back({std::string(v.section), std::string(v.key), v.value});
            values[{std::string(v.section), std::string(v.key)}] = v.value;
        }
    }
    bool loaded() const override { return readable; }

    void put(std::string section, std::string key, double v) { values[{std::move(section), std::move(key)}] = v; }

    std::map<std::pair<std::string, std::string>, double> values;
    std::vector<std::vector<WrittenValue>> groups;
    bool readable = true;
};

}  // namespace ardessa::test
