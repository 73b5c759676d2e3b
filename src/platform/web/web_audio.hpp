// Sound in the page, through Web Audio: the effects and the looping music
// decoded by the browser from the forge's files. Until the player first
// touches or presses a key the browser keeps the sound off; what was
// started by then (the music) is heard from that moment.
#pragma once

#include "platform/runtime/art.hpp"
#include "platform/services.hpp"

namespace ardessa {

class WebAudio final : public Audio {
public:
    // Tells the page every sound's file of `art`, which outlives the audio;
    // it decodes them as they arrive.
    explicit WebAudio(const ArtList& art);
    void play(std::string_view name) override;
    void loop(std::string_view name) override;
    void stop(std::string_view name) override;
    bool is_playing(std::string_view name) const override;
    void pause_all() override;
    void resume_all() override;

private:
    int sound_id(std::string_view name) const;

    const ArtList* art_;
};

}  // namespace ardessa
