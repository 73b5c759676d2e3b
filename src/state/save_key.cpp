#include "state/save_key.hpp"

#include <array>

namespace ardessa {
namespace {

struct KeyInfo {
    SaveKey key;
    std::string_view name;
    std::string_view section;
};

constexpr KeyInfo kKeys[] = {
    {SaveKey::denom, "denom", kPrefs},
    {SaveKey::music, "music", kPrefs},
    {SaveKey::sound, "sound", kPrefs},
    {SaveKey::theme, "theme", kPrefs},
    {SaveKey::speedpick, "speedpick", kPrefs},
    {SaveKey::showcredits, "showcredits", kPrefs},
    {SaveKey::firstlaunch, "firstlaunch", kPrefs},
    {SaveKey::credit, "credit", kFakeMoney},
    {SaveKey::overall, "overall", kFakeMoney},
    {SaveKey::wins, "wins", kFakeMoney},
    {SaveKey::losses, "losses", kFakeMoney},
    {SaveKey::bestwin, "bestwin", kFakeMoney},
    {SaveKey::zerohits, "zerohits", kFakeMoney},
    {SaveKey::ball2, "ball2", kStats},
    {SaveKey::ball3, "ball3", kStats},
    {SaveKey::ball4, "ball4", kStats},
    {SaveKey::ball5, "ball5", kStats},
    {SaveKey::ball6, "ball6", kStats},
    {SaveKey::ball7, "ball7", kStats},
    {SaveKey::ball8, "ball8", kStats},
    {SaveKey::ball9, "ball9", kStats},
    {SaveKey::ball10, "ball10", kStats},
    {SaveKey::ball10games, "ball10games", kStats},
    {SaveKey::ball10h0, "ball10h0", kStats},
    {SaveKey::ball10h4, "ball10h4", kStats},
    {SaveKey::ball10h5, "ball10h5", kStats},
    {SaveKey::ball10h6, "ball10h6", kStats},
    {SaveKey::ball10h7, "ball10h7", kStats},
    {SaveKey::ball10h8, "ball10h8", kStats},
    {SaveKey::ball10h9, "ball10h9", kStats},
    {SaveKey::ball10h10, "ball10h10", kStats},
};
static_assert(std::size(kKeys) == kSaveKeyCount);

constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (static_cast<std::size_t>(kKeys[i].key) != i) return false;
    return true;
}
static_assert(in_enum_order(), "the table is looked up by the key's value");

constexpr auto kAll = [] {
    std::array<SaveKey, kSaveKeyCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kKeys[i].key;
    return out;
}();

const KeyInfo& info(SaveKey key) { return kKeys[static_cast<std::size_t>(key)]; }

}  // namespace

std::string_view key_name(SaveKey key) { return info(key).name; }
std::string_view section_of(SaveKey key) { return info(key).section; }
std::span<const SaveKey> all_save_keys() { return kAll; }

std::optional<SaveKey> save_key_named(std::string_view name) {
    for (const KeyInfo& k : kKeys)
        if (k.name == name) return k.key;
    return std::nullopt;
}

}  // namespace ardessa
