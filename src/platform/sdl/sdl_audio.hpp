// Sound with SDL2_mixer: effects as chunks on free channels, the music as a
// looping stream. Files load on first use and stay cached. Without a working
// audio device the game runs silent, but still knows whether the music would
// be playing, so it never starts a second copy.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/art.hpp"
#include "platform/services.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ardessa {

class SdlAudio final : public Audio {
public:
    // `open_now` false: the device is opened by open(), later (the window
    // opens it after the first frame is shown); until then everything is
    // silent, as without a device, but the music is tracked as started.
    // The sounds of `art`, which outlives the audio, from `assets_dir`.
    SdlAudio(const ArtList& art, std::string assets_dir, bool open_now = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::string_view name) override;
    void loop(std::string_view name) override;
    void stop(std::string_view name) override;
    bool is_playing(std::string_view name) const override;
    void pause_all() override;
    void resume_all() override;

    // Opens the device, once; music started before then begins playing.
    void open();

    // True when no audio device is open (not yet, or none could be).
    bool silent() const { return silent_; }

private:
    Mix_Chunk* chunk(std::string_view name);
    Mix_Music* music(std::string_view name);
    void start(std::string_view name, bool looping);

    const ArtList* art_;
    std::string assets_dir_;
    bool silent_ = true;
    bool subsystem_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: could not load
    std::map<std::string, Mix_Music*, std::less<>> tracks_;
    bool opened_ = false;
    std::string music_name_;  // the track that was started and not stopped
    bool music_loops_ = false;
    bool paused_ = false;
};

}  // namespace ardessa
