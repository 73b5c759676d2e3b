#include "platform/web/web_audio.hpp"

#include "platform/log_once.hpp"
#include "platform/web/page.hpp"

namespace ardessa {

WebAudio::WebAudio(const ArtList& art) : art_(&art) {
    for (std::size_t i = 0; i < art.sounds.size(); ++i) page::define_sound(static_cast<int>(i), art.sounds[i].file);
}

// The sound's place in the list; -1 (logged once) for a name not in it.
int WebAudio::sound_id(std::string_view name) const {
    if (const SoundInfo* s = art_->find_sound(name)) return static_cast<int>(s - art_->sounds.data());
    log_error_once("unknown-sound:" + std::string(name), "no sound named " + std::string(name) + " in the art list");
    return -1;
}

void WebAudio::play(std::string_view name) {
    if (const int id = sound_id(name); id >= 0) page::play_sound(id, false);
}

void WebAudio::loop(std::string_view name) {
    if (const int id = sound_id(name); id >= 0) page::play_sound(id, true);
}

void WebAudio::stop(std::string_view name) {
    if (const int id = sound_id(name); id >= 0) page::stop_sound(id);
}

bool WebAudio::is_playing(std::string_view name) const {
    const int id = sound_id(name);
    return id >= 0 && page::sound_playing(id);
}

void WebAudio::pause_all() { page::pause_sound(); }

void WebAudio::resume_all() { page::resume_sound(); }

}  // namespace ardessa
