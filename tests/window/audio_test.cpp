// Sound through SDL2_mixer, and the game going on silent when no audio
// device can be opened.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdlib>

#include "assets/catalog.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "screens/music.hpp"
#include "screens/rooms.hpp"
#include "window/window_fixture.hpp"

namespace ardessa::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlAudio, WithoutADeviceEverythingIsSilentButTheMusicIsTracked) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudio audio(art_list(), ARDESSA_ASSETS_DIR);
    EXPECT_TRUE(audio.silent());
    EXPECT_FALSE(audio.is_playing(kBackgroundMusic));
    audio.loop(kBackgroundMusic);
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));
    audio.play("MenuSelect");
    audio.play("NoSuchSound");
    EXPECT_FALSE(audio.is_playing("MenuSelect"));
    audio.pause_all();
    audio.resume_all();
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));
    audio.stop(kBackgroundMusic);
    EXPECT_FALSE(audio.is_playing(kBackgroundMusic));
}

// The audio knows the sounds only as the list it is handed: a track of that
// list is music, tracked while silent; a name the list lacks is no music,
// though the game's catalogue has it.
TEST(SdlAudio, PlaysTheSoundsOfTheListItIsHandedAndNoOther) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::array<SoundInfo, 1> sounds = {SoundInfo{"Tune", "music/Tune.ogg", true}};
    const ArtList art{{}, sounds, {}, "sprites", ""};
    SdlAudio audio(art, ARDESSA_ASSETS_DIR);
    EXPECT_TRUE(audio.silent());
    audio.loop("Tune");
    EXPECT_TRUE(audio.is_playing("Tune"));
    audio.loop(kBackgroundMusic);
    EXPECT_FALSE(audio.is_playing(kBackgroundMusic));
    EXPECT_TRUE(audio.is_playing("Tune"));
    audio.stop("Tune");
    EXPECT_FALSE(audio.is_playing("Tune"));
}

TEST(SdlAudio, WithADeviceTheMusicPlaysUntilStopped) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio(art_list(), ARDESSA_ASSETS_DIR);
    ASSERT_FALSE(audio.silent());
    audio.loop(kBackgroundMusic);
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));
    audio.pause_all();
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));  // paused, not ended
    audio.resume_all();
    audio.play("Ding");
    audio.play("Ding");
    audio.stop("Ding");
    EXPECT_FALSE(audio.is_playing("Ding"));
    audio.stop(kBackgroundMusic);
    EXPECT_FALSE(audio.is_playing(kBackgroundMusic));
}

// The window opens the device only once its first frame is shown.
TEST(SdlAudio, OpenedLaterTheMusicStartedBeforeBeginsToPlay) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio(art_list(), ARDESSA_ASSETS_DIR, false);
    EXPECT_TRUE(audio.silent());
    audio.loop(kBackgroundMusic);
    audio.play("Ding");  // nothing to play it on yet: dropped
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.open();
    ASSERT_FALSE(audio.silent());
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(audio.is_playing("Ding"));
    audio.open();  // once only
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));
    audio.stop(kBackgroundMusic);
    EXPECT_FALSE(audio.is_playing(kBackgroundMusic));
    // Stopped before the device opened: nothing starts when it does.
    SdlAudio later(art_list(), ARDESSA_ASSETS_DIR, false);
    later.loop(kBackgroundMusic);
    later.stop(kBackgroundMusic);
    later.open();
    EXPECT_FALSE(later.is_playing(kBackgroundMusic));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SdlAudio, MissingFilesAreSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir empty;
    SdlAudio audio(art_list(), empty.path().string());
    ASSERT_FALSE(audio.silent());
    audio.play("Win");
    EXPECT_FALSE(audio.is_playing("Win"));
    // The music counts as started, so the title screen does not start it again.
    audio.loop(kBackgroundMusic);
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));
    audio.stop(kBackgroundMusic);
    EXPECT_FALSE(audio.is_playing(kBackgroundMusic));
}

class SilentGameTest : public WindowFixture {};

TEST_F(SilentGameTest, TheRealGameRunsSilentInTheWindow) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudio audio(art_list(), ARDESSA_ASSETS_DIR);
    ASSERT_TRUE(audio.silent());
    open_window();
    if (HasFatalFailure()) return;
    front_->set_audio(&audio);
    start_game(RoomId::GameStart, &audio);
    frames(10);
    EXPECT_EQ(game_->room_id(), RoomId::GameStart);
    EXPECT_TRUE(audio.is_playing(kBackgroundMusic));  // the title screen started it
    // Play, on the title screen, leads on as with sound.
    click(480, 400);
    EXPECT_TRUE(frames_until([&] { return game_->room_id() == RoomId::StatsRoom; }))
        << "still in " << game_->room().name();
    frames(10);
    front_->set_audio(nullptr);
}

}  // namespace
}  // namespace ardessa::test
