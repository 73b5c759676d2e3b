// What says the game's announcements aloud in the window: the desktop's
// speech service where there is one, else nothing. Saying never waits: the
// text is handed to a thread of the voice's own, which connects and sends.
#pragma once

#include <memory>
#include <string>

namespace ardessa {

class Voice {
public:
    virtual ~Voice() = default;
    // Said once what was given before it has been said (`urgent` false);
    // or at once (`urgent`), what is being said cut short and what was
    // waiting dropped.
    virtual void say(std::string text, bool urgent) = 0;
};

// How many texts may wait to be sent: past it the oldest are dropped, so
// that a service that stalls never holds more than a moment's words.
inline constexpr std::size_t kMostWaitingTexts = 64;

// The desktop's speech service (speech-dispatcher, through its client
// library loaded at run time, `library` by name). Without the library or the
// service the voice is silent, said once in the log; on Windows it is always
// silent.
std::unique_ptr<Voice> speech_service_voice(const char* library = "libspeechd.so.2");

}  // namespace ardessa
