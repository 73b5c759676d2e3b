// savedata.ini as the game's rules see it: which variable lives under which
// section and key, the load at start-up, and the write groups.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/services.hpp"
#include "state/game_state.hpp"

namespace ardessa {

inline constexpr std::string_view kPrefs = "prefs";
inline constexpr std::string_view kFakeMoney = "fakemoney";
inline constexpr std::string_view kStats = "stats";

class SaveFile {
public:
    explicit SaveFile(Storage& storage) : storage_(storage) {}

    // Read every stored variable into `s` (0 for a missing key).
    void load(GameState& s) const;

    // One write group: every named variable of `s`, in one replacement of the file.
    void write(const GameState& s, std::initializer_list<std::string_view> keys);

    // The section a stored variable lives in; empty for one that is not stored.
    static std::string_view section_of(std::string_view key);

private:
    Storage& storage_;
};

// Read the value of a stored variable of `s` as a real number.
double stored_value(const GameState& s, std::string_view key);

}  // namespace ardessa
