// The start-up sequence, checked on the save file itself: what a launch
// writes, what it leaves alone, and when the rate prompt comes due.
#include "state/startup.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/storage/ini_storage.hpp"
#include "state/recording_storage.hpp"
#include "storage/ini_text.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

using test::read_file;
using test::write_file;

// One launch of the app on the save folder: a fresh load, then start-up.
struct Launch {
    bool prompt;
    GameState state;
    bool loaded;
};

Launch launch(const std::filesystem::path& path, std::uint64_t seed = 7) {
    IniStorage storage(path);
    GameState s;
    Rng rng;
    const bool prompt = run_startup(s, storage, rng, RngSeed::of_number(seed));
    return {prompt, s, storage.loaded()};
}

class StartUp : public ::testing::Test {
protected:
    std::filesystem::path path() const { return dir_.path() / "savedata.ini"; }
    std::string text() const { return read_file(path()); }
    std::map<std::string, std::string> keys() const { return test::key_lines(text()); }

private:
    test::TempDir dir_;
};

TEST_F(StartUp, AFreshInstallStoresTheSixPreferencesAndNothingElse) {
    const Launch l = launch(path());
    EXPECT_FALSE(l.prompt);
    const std::map<std::string, std::string> expected = {
        {"prefs/denom", "1"}, {"prefs/music", "1"},     {"prefs/sound", "1"},
        {"prefs/theme", "1"}, {"prefs/speedpick", "1"}, {"prefs/showcredits", "1"},
    };
    EXPECT_EQ(keys(), expected);
    EXPECT_EQ(text(), "[prefs]\ndenom=1\nmusic=1\nsound=1\ntheme=1\nspeedpick=1\nshowcredits=1\n");
    EXPECT_EQ(l.state.credit, 0);
    EXPECT_EQ(l.state.firstlaunch, 0);
    for (int v : {l.state.denom, l.state.music, l.state.sound, l.state.theme, l.state.speedpick, l.state.showcredits})
        EXPECT_EQ(v, 1);

    // A second launch finds everything set: the file does not change.
    const std::string before = text();
    launch(path());
    EXPECT_EQ(text(), before);
}

TEST_F(StartUp, EachDefaultIsItsOwnWriteGroupInOrder) {
    test::RecordingStorage storage;
    storage.put("prefs", "music", 2);
    storage.put("prefs", "speedpick", 9);  // out of range: written like an unset one
    GameState s;
    Rng rng;
    run_startup(s, storage, rng, RngSeed::of_number(1));
    const std::vector<std::vector<test::WrittenValue>> expected = {
        {{"prefs", "denom", 1}},     {{"prefs", "sound", 1}},       {{"prefs", "theme", 1}},
        {{"prefs", "speedpick", 1}}, {{"prefs", "showcredits", 1}},
    };
    EXPECT_EQ(storage.groups, expected);
}

TEST_F(StartUp, APreferenceIsKeptWhenValidAndOtherwiseBecomesOneOnTheFile) {
    struct Case {
        const char* key;
        const char* stored;  // text in the file
        int expected;
        bool written;
    } cases[] = {
        {"denom", "0", 1, true},
        {"music", "0", 1, true},
        {"sound", "0", 1, true},
        {"theme", "0", 1, true},
        {"speedpick", "0", 1, true},
        {"showcredits", "0", 1, true},
        {"music", "2", 2, false},
        {"sound", "2", 2, false},
        {"theme", "2", 2, false},
        {"showcredits", "2", 2, false},
        {"speedpick", "2", 2, false},
        {"speedpick", "3", 3, false},
        {"denom", "1", 1, false},
        {"denom", "2", 2, false},
        {"denom", "5", 5, false},
        {"denom", "10", 10, false},
        {"denom", "25", 25, false},
        {"denom", "50", 50, false},
        {"denom", "100", 100, false},
        {"denom", "1e2", 100, false},
        {"music", "1", 1, false},
        // Out of range or not whole: the default, written back.
        {"denom", "3", 1, true},
        {"denom", "-5", 1, true},
        {"denom", "2.5", 1, true},
        {"denom", "1000", 1, true},
        {"denom", "1e12", 1, true},
        {"speedpick", "4", 1, true},
        {"speedpick", "0.5", 1, true},
        {"speedpick", "-1", 1, true},
        {"music", "3", 1, true},
        {"sound", "-1", 1, true},
        {"theme", "1.5", 1, true},
        {"showcredits", "7", 1, true},
        {"music", "1.0000001", 1, true},
        // Not a number: missing, so the default, written back.
        {"denom", "abc", 1, true},
        {"theme", "nan", 1, true},
        {"sound", "", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        test::TempDir dir;
        const auto path = dir.path() / "savedata.ini";
        // The line as a person wrote it: a rewrite of the key would change it.
        const std::string line = std::string(c.key) + " = " + c.stored;
        write_file(path, "[prefs]\n" + line + "\n");
        const Launch l = launch(path);

        IniStorage back(path);
        EXPECT_EQ(back.read("prefs", c.key), c.expected);
        EXPECT_EQ(stored_value(l.state, c.key), c.expected);
        const bool line_kept = read_file(path).find(line + "\n") != std::string::npos;
        EXPECT_EQ(line_kept, !c.written);
    }
}

TEST_F(StartUp, TheLaunchCountAndTheRatePrompt) {
    struct Case {
        std::optional<std::string> stored;  // nullopt: no such key
        std::optional<std::string> after;   // the value text in the file afterwards
        long long state;
        bool prompt;
    } cases[] = {
        {std::nullopt, std::nullopt, 0, false},
        {"0", "0", 0, false},
        {"1", "2", 2, false},
        {"3", "4", 4, false},
        {"4", "5", 5, true},
        {"5", "6", 6, false},
        {"6", "7", 7, false},
        {"41", "42", 42, false},
        // Damaged values.
        {"-3", "-3", 0, false},  // taken as no grant yet; left as it is
        {"3.7", "4", 4, false},  // whole launches
        {"4.2", "5", 5, true},
        {"0.5", "2", 2, false},    // above 0: the grant was given
        {"abc", "abc", 0, false},  // missing
        {"1e300", "9007199254740992", 9007199254740992LL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        test::TempDir dir;
        const auto path = dir.path() / "savedata.ini";
        write_file(path, "[prefs]\ndenom=1\nmusic=1\nsound=1\ntheme=1\nspeedpick=1\nshowcredits=1\n" +
                             (c.stored ? "firstlaunch=" + *c.stored + "\n" : std::string()));
        const std::string before = read_file(path);
        const Launch l = launch(path);
        EXPECT_EQ(l.prompt, c.prompt);
        EXPECT_EQ(l.state.firstlaunch, c.state);
        const auto lines = test::key_lines(read_file(path));
        const auto it = lines.find("prefs/firstlaunch");
        EXPECT_EQ(it == lines.end() ? std::nullopt : std::optional<std::string>(it->second), c.after);
        if (c.after == c.stored) {
            EXPECT_EQ(read_file(path), before);  // nothing written
        }
    }
}

TEST_F(StartUp, ThePromptComesOnceInTheLifeOfASaveFile) {
    launch(path());
    launch(path());  // launches before the grant count nothing
    {
        // The starting grant, as the statistics screen gives it.
        IniStorage storage(path());
        GameState s;
        s.credit = 500;
        s.firstlaunch = 1;
        SaveFile(storage).write(s, {SaveKey::credit, SaveKey::firstlaunch});
    }
    std::vector<bool> prompts;
    for (int i = 0; i < 7; ++i) prompts.push_back(launch(path()).prompt);
    EXPECT_EQ(prompts, (std::vector<bool>{false, false, false, true, false, false, false}));
    IniStorage back(path());
    EXPECT_EQ(back.read("prefs", "firstlaunch"), 8);
    EXPECT_EQ(back.read("fakemoney", "credit"), 500);
}

TEST_F(StartUp, UnknownKeysAndTheRecordSurvive) {
    const std::string original =
        "; notes of mine\n"
        "[prefs]\n"
        "denom=0\n"
        "legacy=3\n"
        "firstlaunch=2\n"
        "[fakemoney]\n"
        "credit=20.21\n"
        "overall=-479.79\n"
        "\n"
        "[plugins]\n"
        "color=blue\n";
    write_file(path(), original);
    const Launch l = launch(path());
    EXPECT_EQ(l.state.credit, 20.21);
    EXPECT_EQ(l.state.overall, -479.79);
    EXPECT_EQ(text(),
              "; notes of mine\n"
              "[prefs]\n"
              "denom=1\n"
              "legacy=3\n"
              "firstlaunch=3\n"
              "music=1\n"
              "sound=1\n"
              "theme=1\n"
              "speedpick=1\n"
              "showcredits=1\n"
              "[fakemoney]\n"
              "credit=20.21\n"
              "overall=-479.79\n"
              "\n"
              "[plugins]\n"
              "color=blue\n");
}

TEST_F(StartUp, PerGameValuesAreClearedAndTheGeneratorSeeded) {
    test::RecordingStorage storage;
    GameState s;
    s.bet = 10;
    s.paid = 300;
    s.hit = 6;
    s.gameover = 1;
    s.tempsound = 1;
    s.marked = 20;
    Rng rng(99);
    run_startup(s, storage, rng, RngSeed::of_number(1234));
    EXPECT_EQ(s.bet, 0);
    EXPECT_EQ(s.paid, 0);
    EXPECT_EQ(s.hit, 0);
    EXPECT_EQ(s.gameover, 0);
    EXPECT_EQ(s.tempsound, 0);
    EXPECT_EQ(s.marked, 0);
    Rng same(1234);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rng.uniform(1, 80), same.uniform(1, 80));
}

TEST_F(StartUp, AnUnreadableFileIsLeftAloneAndPlayGoesOnFromMemory) {
    std::filesystem::create_directory(path());  // a folder where the file should be
    const Launch l = launch(path());
    EXPECT_FALSE(l.loaded);
    EXPECT_EQ(l.state.denom, 1);
    EXPECT_EQ(l.state.music, 1);
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_TRUE(std::filesystem::is_empty(path()));
}

}  // namespace
}  // namespace ardessa
