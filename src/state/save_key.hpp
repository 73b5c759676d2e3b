// The keys of savedata.ini, typed: a write names its keys by these, so a key
// the file does not hold (a misspelling, a variable that is not saved) does
// not build. Each is named after the variable it stores.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace ardessa {

inline constexpr std::string_view kPrefs = "prefs";
inline constexpr std::string_view kFakeMoney = "fakemoney";
inline constexpr std::string_view kStats = "stats";

// In file order: prefs, fakemoney, stats.
enum class SaveKey : unsigned char {
    denom, music, sound, theme, speedpick, showcredits, firstlaunch,
    credit, overall, wins, losses, bestwin, zerohits,
    ball2, ball3, ball4, ball5, ball6, ball7, ball8, ball9, ball10,
    ball10games, ball10h0, ball10h4, ball10h5, ball10h6, ball10h7, ball10h8, ball10h9, ball10h10,
};

inline constexpr std::size_t kSaveKeyCount = static_cast<std::size_t>(SaveKey::ball10h10) + 1;

// The key's name in the file ("speedpick") and its section ("prefs").
std::string_view key_name(SaveKey key);
std::string_view section_of(SaveKey key);

// Every key, in file order.
std::span<const SaveKey> all_save_keys();

// The key of that name; none for a name the file does not hold.
std::optional<SaveKey> save_key_named(std::string_view name);

}  // namespace ardessa
