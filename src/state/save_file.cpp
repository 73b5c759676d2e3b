#include "state/save_file.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace ardessa {
namespace {

struct KeyInfo {
    std::string_view key;
    std::string_view section;
};

constexpr KeyInfo kKeys[] = {
    {"denom", kPrefs},        {"music", kPrefs},         {"sound", kPrefs},       {"theme", kPrefs},
    {"speedpick", kPrefs},    {"showcredits", kPrefs},   {"firstlaunch", kPrefs}, {"credit", kFakeMoney},
    {"overall", kFakeMoney},  {"wins", kFakeMoney},      {"losses", kFakeMoney},  {"bestwin", kFakeMoney},
    {"zerohits", kFakeMoney}, {"ball2", kStats},         {"ball3", kStats},       {"ball4", kStats},
    {"ball5", kStats},        {"ball6", kStats},         {"ball7", kStats},       {"ball8", kStats},
    {"ball9", kStats},        {"ball10", kStats},        {"ball10games", kStats}, {"ball10h0", kStats},
    {"ball10h4", kStats},     {"ball10h5", kStats},      {"ball10h6", kStats},    {"ball10h7", kStats},
    {"ball10h8", kStats},     {"ball10h9", kStats},      {"ball10h10", kStats},
};

// Whole-valued variables take the stored number rounded to a whole one;
// anything that does not fit reads as 0 (treated as missing).
template <class T>
void assign(T& target, double v) {
    if constexpr (std::is_integral_v<T>) {
        if (!(std::fabs(v) < 9e15)) v = 0;
        target = static_cast<T>(std::llround(v));
    } else {
        target = v;
    }
}

}  // namespace

std::string_view SaveFile::section_of(std::string_view key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.section;
    return {};
}

void SaveFile::load(GameState& s) const {
    for_each_scalar(s, [&](std::string_view name, auto& field) {
        const std::string_view section = section_of(name);
        if (section.empty()) return;
        assign(field, storage_.read(section, name));
    });
}

double stored_value(const GameState& s, std::string_view key) {
    double out = 0;
    for_each_scalar(s, [&](std::string_view name, const auto& field) {
        if (name == key) out = static_cast<double>(field);
    });
    return out;
}

void SaveFile::write(const GameState& s, std::initializer_list<std::string_view> keys) {
    std::vector<SaveValue> values;
    values.reserve(keys.size());
    for (std::string_view key : keys) {
        const std::string_view section = section_of(key);
        if (section.empty()) continue;
        values.push_back({section, key, stored_value(s, key)});
    }
    storage_.write_group(values);
}

}  // namespace ardessa
