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

    struct Case {
        const char* name;
        std::initializer_list<std::string_view> keys;
        std::vector<WrittenValue> expected;
    } cases[] = {
        {"settlement",
         {"credit", "wins", "bestwin", "overall", "ball7"},
         {{"fakemoney", "credit", 512.37},
          {"fakemoney", "wins", 14},
          {"fakemoney", "bestwin", 250},
          {"fakemoney", "overall", -87.63},
          {"stats", "ball7", -12.05}}},
        {"one preference", {"denom"}, {{"prefs", "denom", 25}}},
        {"a name that is not stored is left out", {"credit", "credits", "bet"}, {{"fakemoney", "credit", 512.37}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStorage storage;
        SaveFile(storage).write(s, c.keys);
        ASSERT_EQ(storage.groups.size(), 1u);
        EXPECT_EQ(storage.groups[0], c.expected);
    }
}

TEST(SaveFileGroups, AGroupOfNoStoredKeyWritesNothing) {
    RecordingStorage storage;
    GameState s;
    SaveFile(storage).write(s, {"bet", "paid"});
    EXPECT_TRUE(storage.groups.empty());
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
        SaveFile(storage).write(s, SaveFile::stored_keys());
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
