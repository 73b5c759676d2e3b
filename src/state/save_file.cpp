#include "state/save_file.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>


namespace ardessa {
namespace {

const std::array<std::string_view, kSaveKeyCount>& key_names() {
    static const auto names = [] {
        std::array<std::string_view, kSaveKeyCount> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = key_name(all_save_keys()[i]);
        return out;
    }();
    return names;
}

// Calls f with the variable of `s` that `key` stores.
template <class State, class F>
void with_stored(State& s, SaveKey key, F&& f) {
    switch (key) {
        case SaveKey::denom: return f(s.denom);
        case SaveKey::music: return f(s.music);
        case SaveKey::sound: return f(s.sound);
        case SaveKey::theme: return f(s.theme);
        case SaveKey::speedpick: return f(s.speedpick);
        case SaveKey::showcredits: return f(s.showcredits);
        case SaveKey::firstlaunch: return f(s.firstlaunch);
        case SaveKey::credit: return f(s.credit);
        case SaveKey::overall: return f(s.overall);
        case SaveKey::wins: return f(s.wins);
        case SaveKey::losses: return f(s.losses);
        case SaveKey::bestwin: return f(s.bestwin);
        case SaveKey::zerohits: return f(s.zerohits);
        case SaveKey::ball2: return f(s.ball2);
        case SaveKey::ball3: return f(s.ball3);
        case SaveKey::ball4: return f(s.ball4);
        case SaveKey::ball5: return f(s.ball5);
        case SaveKey::ball6: return f(s.ball6);
        case SaveKey::ball7: return f(s.ball7);
        case SaveKey::ball8: return f(s.ball8);
        case SaveKey::ball9: return f(s.ball9);
        case SaveKey::ball10: return f(s.ball10);
        case SaveKey::ball10games: return f(s.ball10games);
        case SaveKey::ball10h0: return f(s.ball10h0);
        case SaveKey::ball10h4: return f(s.ball10h4);
        case SaveKey::ball10h5: return f(s.ball10h5);
        case SaveKey::ball10h6: return f(s.ball10h6);
        case SaveKey::ball10h7: return f(s.ball10h7);
        case SaveKey::ball10h8: return f(s.ball10h8);
        case SaveKey::ball10h9: return f(s.ball10h9);
        case SaveKey::ball10h10: return f(s.ball10h10);
    }
}

// Whole-valued variables take the stored number rounded to a whole one;
// anything that does not fit the variable reads as 0 (treated as missing).
template <class T>
void assign(T& target, double v) {
    if constexpr (std::is_integral_v<T>) {
        constexpr double limit = std::is_same_v<T, int> ? 2147483647.0 : 9007199254740992.0;  // int, or 2^53
        if (!(std::fabs(v) <= limit)) v = 0;
        target = static_cast<T>(std::llround(v));
    } else {
        target = v;
    }
}

}  // namespace

std::string_view SaveFile::section_of(std::string_view key) {
    const auto k = save_key_named(key);
    return k ? ardessa::section_of(*k) : std::string_view();
}

std::span<const std::string_view> SaveFile::stored_keys() { return key_names(); }

std::vector<std::pair<std::string, std::string>> SaveFile::key_pairs() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const SaveKey k : all_save_keys()) out.emplace_back(std::string(ardessa::section_of(k)), std::string(key_name(k)));
    return out;
}

void SaveFile::load(GameState& s) const {
    for (const SaveKey k : all_save_keys())
        with_stored(s, k, [&](auto& field) { assign(field, storage_.read(ardessa::section_of(k), key_name(k))); });
}

double stored_value(const GameState& s, SaveKey key) {
    double out = 0;
    with_stored(s, key, [&](const auto& field) { out = static_cast<double>(field); });
    return out;
}

double stored_value(const GameState& s, std::string_view key) {
    double out = 0;
    for_each_scalar(s, [&](std::string_view name, const auto& field) {
        if (name == key) out = static_cast<double>(field);
    });
    return out;
}

void SaveFile::write(const GameState& s, std::initializer_list<SaveKey> keys) {
    write(s, std::span<const SaveKey>(keys.begin(), keys.size()));
}

void SaveFile::write(const GameState& s, std::span<const SaveKey> keys) {
    if (keys.empty()) return;
    std::vector<SaveValue> values;
    values.reserve(keys.size());
    for (const SaveKey key : keys) values.push_back({ardessa::section_of(key), key_name(key), stored_value(s, key)});
    storage_.write_group(values);
}

}  // namespace ardessa
