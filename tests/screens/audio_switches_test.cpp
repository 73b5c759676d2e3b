// The background music, the two audio switches, the touch sound of every
// control of the screens, and the store button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "build_settings.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

using Sounds = std::vector<std::string>;

HarnessOptions player(int music = 1, int sound = 1, std::string platform = "linux") {
    HarnessOptions o;
    o.platform = std::move(platform);
    o.save_text = "[prefs]\nfirstlaunch=3\nmusic=" + std::to_string(music) + "\nsound=" + std::to_string(sound) +
                  "\n[fakemoney]\ncredit=500\n";
    return o;
}

int count_of(const Sounds& s, const std::string& name) {
    return static_cast<int>(std::count(s.begin(), s.end(), name));
}


TEST(Music, OnAtLaunchOnce) {
    Harness h(player());
    EXPECT_TRUE(h.music_playing());
    h.frames(10);
    EXPECT_EQ(count_of(h.take_sounds(), "BackgroundMusic1"), 1);
}

TEST(Music, FirstLaunchWithNoFileStartsIt) {
    Harness h;
    EXPECT_TRUE(h.music_playing());
    EXPECT_EQ(count_of(h.take_sounds(), "BackgroundMusic1"), 1);
}

TEST(Music, NoSecondCopyOnReenteringTheTitle) {
    Harness h(player());
    h.take_sounds();
    for (const char* via : {"HelpRoom", "StatsRoom", "ClassicRoom"}) {
        SCOPED_TRACE(via);
        h.walk_to(via);
        if (h.room().name() == "ClassicRoom")
            h.touch("HomeButton");
        else
            h.touch("Return");
        ASSERT_TRUE(h.run_until_room("GameStart"));
        h.frames(5);
        EXPECT_EQ(count_of(h.take_sounds(), "BackgroundMusic1"), 0);
        EXPECT_TRUE(h.music_playing());
    }
}

TEST(Music, SilentWithMusicOffInTheFile) {
    Harness h(player(2));
    EXPECT_FALSE(h.music_playing());
    h.walk_to("HelpRoom");
    h.touch("Return");
    ASSERT_TRUE(h.run_until_room("GameStart"));
    EXPECT_FALSE(h.music_playing());
    EXPECT_EQ(count_of(h.take_sounds(), "BackgroundMusic1"), 0);
    // The switch shows its off look.
    h.frames(1);
    EXPECT_EQ(h.find("Music")->sprite.shown_frame(), 1);
}

TEST(Music, TheSwitchStopsRestartsAndSavesItOnAnyScreen) {
    for (const char* room : {"ClassicRoom", "GameStart"}) {
        SCOPED_TRACE(room);
        Harness h(player());
        h.walk_to(room);
        h.take_sounds();
        h.touch("Music");
        h.frames(1);
        EXPECT_FALSE(h.music_playing());
        EXPECT_EQ(h.state().music, 2);
        EXPECT_EQ(h.stored("prefs", "music"), 2);
        EXPECT_EQ(h.find("Music")->sprite.shown_frame(), 1);
        EXPECT_EQ(h.take_sounds(), Sounds{"MenuSelect"});

        h.touch("Music");
        h.frames(1);
        EXPECT_TRUE(h.music_playing());
        EXPECT_EQ(h.state().music, 1);
        EXPECT_EQ(h.stored("prefs", "music"), 1);
        EXPECT_EQ(h.find("Music")->sprite.shown_frame(), 0);
        EXPECT_EQ(h.take_sounds(), (Sounds{"MenuSelect", "BackgroundMusic1"}));
        // The choice outlives the app.
        h.touch("Music");
        h.frames(1);
        h.restart();
        EXPECT_FALSE(h.music_playing());
    }
}

TEST(Music, TurnedOnWhileStillPlayingStartsNoSecondCopy) {
    // A platform where stopping lags: the track still reports playing.
    Harness h(player(2));
    h.audio().looping.insert("BackgroundMusic1");
    h.take_sounds();
    h.touch("Music");
    h.frames(1);
    EXPECT_EQ(count_of(h.take_sounds(), "BackgroundMusic1"), 0);
    EXPECT_TRUE(h.music_playing());
}

TEST(SoundSwitch, HeardGoingOffSilentGoingOn) {
    struct Case {
        int sound_before;
        Sounds heard;
        int sound_after;
        int frame_after;
    };
    const Case cases[] = {{1, {"MenuSelect"}, 2, 1}, {2, {}, 1, 0}};
    for (const char* room : {"GameStart", "ClassicRoom"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(room) + " sound " + std::to_string(c.sound_before));
            Harness h(player(1, c.sound_before));
            h.walk_to(room);
            h.frames(1);
            EXPECT_EQ(h.find("Sound")->sprite.shown_frame(), c.sound_before == 2 ? 1 : 0);
            h.take_sounds();
            h.touch("Sound");
            h.frames(1);
            EXPECT_EQ(h.take_sounds(), c.heard);
            EXPECT_EQ(h.state().sound, c.sound_after);
            EXPECT_EQ(h.stored("prefs", "sound"), c.sound_after);
            EXPECT_EQ(h.find("Sound")->sprite.shown_frame(), c.frame_after);
            EXPECT_TRUE(h.music_playing()) << "the sound switch leaves the music alone";
        }
}

// Every control of the screens gives the touch sound only while sound is 1.
TEST(TouchSound, EveryControlWithSoundOnAndOff) {
    struct Case {
        const char* room;
        const char* control;
    };
    const Case cases[] = {{"GameStart", "Play"},       {"GameStart", "Info"},          {"GameStart", "Website"},
                          {"StatsRoom", "Go"},         {"StatsRoom", "Return"},        {"HelpRoom", "Return"},
                          {"ClassicRoom", "HomeButton"}, {"ClassicRoom", "OpenButtonLong"},
                          {"ClassicRoom", "Music"},    {"GameStart", "Music"}};
    for (const Case& c : cases)
        for (int sound : {1, 2}) {
            SCOPED_TRACE(std::string(c.room) + " " + c.control + " sound " + std::to_string(sound));
            Harness h(player(1, sound));
            h.walk_to(c.room);
            h.take_sounds();
            h.touch(c.control);
            h.frames(1);
            Sounds heard = h.take_sounds();
            std::erase(heard, "BackgroundMusic1");
            EXPECT_EQ(heard, sound == 1 ? Sounds{"MenuSelect"} : Sounds{});
        }
}

TEST(TouchSound, TheBackKeyIsSilent) {
    for (const char* room : {"StatsRoom", "HelpRoom", "ClassicRoom"}) {
        SCOPED_TRACE(room);
        Harness h(player());
        h.walk_to(room);
        h.take_sounds();
        h.back();
        h.frames(1);
        EXPECT_EQ(h.room().name(), "GameStart");
        EXPECT_EQ(h.take_sounds(), Sounds{});
    }
}

TEST(Website, OpensTheMakersPageOfThePlatformsStore) {
    struct Case {
        const char* platform;
        std::string url;  // empty: nothing opens
    };
    const Case cases[] = {{"android", settings::kMakerPageAndroid},
                          {"ios", settings::kMakerPageIos},
                          {"linux", ""},
                          {"macos", ""},
                          {"windows8", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        Harness h(player(1, 1, c.platform));
        h.take_sounds();
        h.touch("Website");
        h.frames(1);
        EXPECT_EQ(h.take_sounds(), Sounds{"MenuSelect"});
        const auto urls = h.take_urls();
        if (c.url.empty()) {
            EXPECT_TRUE(urls.empty());
        } else {
            EXPECT_EQ(urls, std::vector<std::string>{c.url});
        }
        EXPECT_EQ(h.room().name(), "GameStart");
    }
}

}  // namespace
}  // namespace ardessa::test
