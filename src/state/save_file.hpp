// savedata.ini as the game's rules see it: which variable lives under which
// section and key, the load at start-up, and the write groups.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.hpp"
#include "state/game_state.hpp"
#include "state/save_key.hpp"

namespace ardessa {

class SaveFile {
public:
    explicit SaveFile(Storage& storage) : storage_(storage) {}

    // Read every stored variable into `s` (0 for a missing key). A whole-valued
    // variable takes the stored number rounded to the nearest whole one; a
    // number too large for it reads as 0.
    void load(GameState& s) const;

    // One write group: the variables of `s` under these keys, in one
    // replacement of the file, and nothing else.
    void write(const GameState& s, std::initializer_list<SaveKey> keys);
    void write(const GameState& s, std::span<const SaveKey> keys);

    // For names read from a file: the section a stored variable lives in;
    // empty for one that is not stored.
    static std::string_view section_of(std::string_view key);
    // The name of every stored variable, in file order (prefs, fakemoney, stats).
    static std::span<const std::string_view> stored_keys();
    // The same as (section, key) pairs, as the storage keeps them.
    static std::vector<std::pair<std::string, std::string>> key_pairs();

private:
    Storage& storage_;
};

// The value of a stored variable of `s` as a real number; by name, of any
// variable of that name (0 for none).
double stored_value(const GameState& s, SaveKey key);
double stored_value(const GameState& s, std::string_view key);

}  // namespace ardessa
