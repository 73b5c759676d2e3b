#include "platform/web/web_audio.hpp"

#include "assets/catalog.hpp"
#include "platform/log_once.hpp"
#include "platform/web/page.hpp"

namespace ardessa {
namespace {

// The sound's index in the catalogue; -1 (logged once) for a name not in it.
int sound_id(std::string_view name) {
    const auto all = all_sounds();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return static_cast<int>(i);
    log_error_once("unknown-sound:" + std::string(name), "no sound named " + std::string(name) + " in the catalogue");
    return -1;
}

}  // namespace

WebAudio::WebAudio() {
    const auto all = all_sounds();
    for (std::size_t i = 0; i < all.size(); ++i) page::define_sound(static_cast<int>(i), all[i].file);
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
