#include "screens/switches.hpp"

#include "screens/music.hpp"
#include "state/save_file.hpp"

namespace ardessa {
namespace {

int flipped(int value) { return value == 1 ? 2 : 1; }

}  // namespace

Music::Music() : Control("Music") { set_sprite("Music"); }

void Music::on_step() { show_frame(state().music == 2 ? 1 : 0); }

void Music::on_touch() {
    feedback();
    GameState& s = state();
    s.music = flipped(s.music);
    // At once, on whatever screen holds the switch.
    if (s.music == 1)
        start_music_if_enabled(*this);
    else
        services().audio.stop(kBackgroundMusic);
    SaveFile(services().storage).write(s, {SaveKey::music});
    on_step();  // the new look from this very frame
}

void Music::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Switch, "Music", false, state().music != 2);
}

Sound::Sound() : Control("Sound") { set_sprite("Sound"); }

void Sound::on_step() { show_frame(state().sound == 2 ? 1 : 0); }

void Sound::on_touch() {
    feedback();
    GameState& s = state();
    s.sound = flipped(s.sound);
    SaveFile(services().storage).write(s, {SaveKey::sound});
    on_step();
}

void Sound::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Switch, "Sound effects", false, state().sound != 2);
}

}  // namespace ardessa
