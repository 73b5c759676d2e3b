#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/log.hpp"
#include "platform/log_once.hpp"
#include "platform/sdl/quiet_alsa.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {
namespace {

constexpr int kChannels = 16;

}  // namespace

SdlAudio::SdlAudio(const ArtList& art, std::string assets_dir, bool open_now)
    : art_(&art), assets_dir_(std::move(assets_dir)) {
    if (open_now) open();
}

void SdlAudio::open() {
    if (opened_) return;
    opened_ = true;
    quiet_alsa();
    // No sound device is an ordinary machine (a server, a virtual one): a
    // notice, not an error.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_info(std::string("no sound device (") + SDL_GetError() + "); playing silent");
        return;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_info(std::string("no sound device (") + Mix_GetError() + "); playing silent");
        Mix_Quit();
        return;
    }
    Mix_AllocateChannels(kChannels);
    silent_ = false;
    if (!music_name_.empty()) {
        const std::string name = music_name_;
        start(name, music_loops_);
    }
}

SdlAudio::~SdlAudio() {
    if (!silent_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [name, m] : tracks_)
            if (m) Mix_FreeMusic(m);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(std::string_view name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const SoundInfo* info = art_->find_sound(name)) {
        const std::string path = utf8_of_path(path_of_utf8(assets_dir_) / path_of_utf8(info->file));
        c = Mix_LoadWAV(path.c_str());
        if (!c) log_error_once("sound:" + path, "cannot load sound " + path + " (" + Mix_GetError() + ")");
    } else {
        log_error_once("sound:" + std::string(name), "no sound named " + std::string(name));
    }
    chunks_.emplace(std::string(name), c);
    return c;
}

Mix_Music* SdlAudio::music(std::string_view name) {
    if (auto it = tracks_.find(name); it != tracks_.end()) return it->second;
    Mix_Music* m = nullptr;
    if (const SoundInfo* info = art_->find_sound(name)) {
        const std::string path = utf8_of_path(path_of_utf8(assets_dir_) / path_of_utf8(info->file));
        m = Mix_LoadMUS(path.c_str());
        if (!m) log_error_once("music:" + path, "cannot load music " + path + " (" + Mix_GetError() + ")");
    }
    tracks_.emplace(std::string(name), m);
    return m;
}

void SdlAudio::start(std::string_view name, bool looping) {
    const SoundInfo* info = art_->find_sound(name);
    if (info && info->music) {
        music_name_ = std::string(name);
        music_loops_ = looping;
        if (silent_) return;
        if (Mix_Music* m = music(name)) {
            if (Mix_PlayMusic(m, looping ? -1 : 1) != 0)
                log_error_once("play-music", std::string("cannot play music: ") + Mix_GetError());
            if (paused_) Mix_PauseMusic();
        }
        return;
    }
    if (silent_) return;
    if (Mix_Chunk* c = chunk(name)) {
        // No free channel: the effect is skipped, as on any busy mixer.
        const int ch = Mix_PlayChannel(-1, c, looping ? -1 : 0);
        if (ch >= 0 && paused_) Mix_Pause(ch);
    }
}

void SdlAudio::play(std::string_view name) { start(name, false); }

void SdlAudio::loop(std::string_view name) { start(name, true); }

void SdlAudio::stop(std::string_view name) {
    const SoundInfo* info = art_->find_sound(name);
    if (info && info->music) {
        if (music_name_ == name) {
            music_name_.clear();
            if (!silent_) Mix_HaltMusic();
        }
        return;
    }
    if (silent_) return;
    auto it = chunks_.find(name);
    if (it == chunks_.end() || !it->second) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
}

bool SdlAudio::is_playing(std::string_view name) const {
    const SoundInfo* info = art_->find_sound(name);
    if (info && info->music) {
        if (music_name_ != name) return false;
        // Silent, or a track that would not load: it counts as playing while
        // started, so the title screen does not keep asking for it.
        auto it = tracks_.find(name);
        if (silent_ || it == tracks_.end() || !it->second) return true;
        return Mix_PlayingMusic() != 0;
    }
    if (silent_) return false;
    auto it = chunks_.find(name);
    if (it == chunks_.end() || !it->second) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) return true;
    return false;
}

void SdlAudio::pause_all() {
    paused_ = true;
    if (silent_) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudio::resume_all() {
    paused_ = false;
    if (silent_) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

}  // namespace ardessa
