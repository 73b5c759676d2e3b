// Which variable lives where in the save file, and what one write group holds.
#include "state/save_file.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/storage/ini_storage.hpp"
#include "state/recording_storage.hpp"
#include "storage/ini_text.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

using test::RecordingStorage;
using test::WrittenValue;

TEST(SaveFileGroups, AGroupWritesExactlyItsKeysInOneWrite) {
    GameState s;
    s.credit = 512.37;
    s.wins = 14;
    s.bestwin = 250;
    s.overall = -87.63;
    s.ball7 = -12.05;
    s.losses = 99;  // not in the group: must not be written
    s.denom = 25;

    using K = SaveKey;
    struct Case {
        const char* name;
        std::initializer_list<SaveKey> keys;
        std::vector<WrittenValue> expected;
    } cases[] = {
        {"settlement",
         {K::credit, K::wins, K::bestwin, K::overall, K::ball7},
         {{"fakemoney", "credit", 512.37},
          {"fakemoney", "wins", 14},
          {"fakemoney", "bestwin", 250},
          {"fakemoney", "overall", -87.63},
          {"stats", "ball7", -12.05}}},
        {"one preference", {K::denom}, {{"prefs", "denom", 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStorage storage;
        SaveFile(storage).write(s, c.keys);
        ASSERT_EQ(storage.groups.size(), 1u);
        EXPECT_EQ(storage.groups[0], c.expected);
    }
}

// A write names typed keys: a name (a misspelling, a variable that is not
// saved) does not build.
template <class Keys>
concept WritableWith = requires(SaveFile file, const GameState& s, Keys keys) { file.write(s, keys); };
static_assert(WritableWith<std::initializer_list<SaveKey>>);
static_assert(WritableWith<std::span<const SaveKey>>);
static_assert(!WritableWith<std::initializer_list<std::string_view>>);
static_assert(!WritableWith<std::initializer_list<const char*>>);
static_assert(!WritableWith<std::span<const std::string_view>>);

TEST(SaveFileGroups, AGroupOfNoKeyWritesNothing) {
    RecordingStorage storage;
    GameState s;
    SaveFile(storage).write(s, std::span<const SaveKey>());
    EXPECT_TRUE(storage.groups.empty());
}

TEST(SaveFileGroups, EveryKeyIsNamedAfterItsVariableAndFoundByThatName) {
    std::set<std::string_view> names;
    const GameState s;
    for (const SaveKey k : all_save_keys()) {
        SCOPED_TRACE(std::string(key_name(k)));
        EXPECT_EQ(save_key_named(key_name(k)), k);
        names.insert(key_name(k));
        bool is_a_variable = false;
        for_each_scalar(s, [&](std::string_view name, const auto&) { is_a_variable |= name == key_name(k); });
        EXPECT_TRUE(is_a_variable);
    }
    EXPECT_EQ(names.size(), kSaveKeyCount);
    EXPECT_EQ(save_key_named("credits"), std::nullopt);
    EXPECT_EQ(save_key_named("Credit"), std::nullopt);
}

TEST(SaveFileGroups, EveryStoredVariableSurvivesTheFile) {
    GameState s;
    double next = 0.01;
    for_each_scalar(s, [&](std::string_view name, auto& field) {
        if (SaveFile::section_of(name).empty()) return;
        if constexpr (std::is_integral_v<std::decay_t<decltype(field)>>)
            field = static_cast<std::decay_t<decltype(field)>>(next * 100);
        else
            field = next;
        next = next * 3 + 1.07;  // distinct values with cents
    });
    test::TempDir dir;
    const auto path = dir.path() / "savedata.ini";
    {
        IniStorage storage(path);
        SaveFile(storage).write(s, all_save_keys());
    }

    // The file holds the 31 keys, each in its section, and nothing else.
    const auto lines = test::key_lines(test::read_file(path));
    std::set<std::string> expected;
    for (std::string_view k : SaveFile::stored_keys())
        expected.insert(std::string(SaveFile::section_of(k)) + "/" + std::string(k));
    std::set<std::string> got;
    for (const auto& [k, v] : lines) got.insert(k);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(expected.size(), 31u);

    IniStorage storage(path);
    GameState back;
    SaveFile(storage).load(back);
    for_each_scalar(back, [&](std::string_view name, const auto& field) {
        if (SaveFile::section_of(name).empty()) return;
        EXPECT_EQ(static_cast<double>(field), stored_value(s, name)) << name;
    });
}

TEST(SaveFileGroups, TheSectionsOfTheStoredVariables) {
    const char* prefs[] = {"denom", "music", "sound", "theme", "speedpick", "showcredits", "firstlaunch"};
    const char* money[] = {"credit", "overall", "wins", "losses", "bestwin", "zerohits"};
    const char* stats[] = {"ball2",    "ball3",    "ball4",    "ball5",       "ball6",    "ball7",
                           "ball8",    "ball9",    "ball10",   "ball10games", "ball10h0", "ball10h4",
                           "ball10h5", "ball10h6", "ball10h7", "ball10h8",    "ball10h9", "ball10h10"};
    for (const char* k : prefs) EXPECT_EQ(SaveFile::section_of(k), "prefs") << k;
    for (const char* k : money) EXPECT_EQ(SaveFile::section_of(k), "fakemoney") << k;
    for (const char* k : stats) EXPECT_EQ(SaveFile::section_of(k), "stats") << k;
    for (const char* k : {"credits", "denom2", "bet", "paid", "session", "ball10h1", "Credit"})
        EXPECT_EQ(SaveFile::section_of(k), "") << k;
}

TEST(SaveFileGroups, LoadReadsMissingKeysAsZeroAndRoundsWholeValues) {
    RecordingStorage storage;
    storage.put("fakemoney", "credit", 20.21);
    storage.put("prefs", "denom", 1e12);  // too large for the variable: missing
    storage.put("prefs", "music", 2.4);   // a whole-valued variable
    storage.put("stats", "ball10h4", 7);
    storage.put("prefs", "credit", 99);  // the wrong section is not read
    GameState s;
    s.wins = 5;  // absent from the file: becomes 0
    SaveFile(storage).load(s);
    EXPECT_EQ(s.credit, 20.21);
    EXPECT_EQ(s.denom, 0);
    EXPECT_EQ(s.music, 2);
    EXPECT_EQ(s.ball10h4, 7);
    EXPECT_EQ(s.wins, 0);
    EXPECT_EQ(s.sound, 0);
}

}  // namespace
}  // namespace ardessa
