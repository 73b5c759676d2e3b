#include "platform/log.hpp"
#include "platform/sdl/voice.hpp"

namespace ardessa {

namespace {

// Windows has no speech-dispatcher: the voice says nothing.
class SilentVoice final : public Voice {
public:
    void say(std::string, bool) override {}
};

}  // namespace

std::unique_ptr<Voice> speech_service_voice(const char*) {
    log_info("no speech: speech-dispatcher is not to be had on Windows; the game plays on silent");
    return std::make_unique<SilentVoice>();
}

}  // namespace ardessa
