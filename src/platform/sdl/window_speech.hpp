// The window speaking for itself: the game's announcements, the same words
// and the same choice of how much is said as the page's live region, handed
// to a voice (the desktop's speech service). Whether it speaks and how much
// it says are the player's, kept between launches in a small file of the
// window's own in the data folder, beside its place and never in the save:
// "speak=1" and "announce=2" under [speech] (the choice by its number:
// 0 every ball, 1 hits and results, 2 results only).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/access.hpp"
#include "platform/sdl/voice.hpp"
#include "platform/storage/own_file.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa {

class WindowSpeech {
public:
    static constexpr const char* kFileName = "speech.ini";
    // A larger file is not one of ours.
    static constexpr std::size_t kLargestFile = 4096;
    using VoiceMaker = std::function<std::unique_ptr<Voice>()>;

    // Silent, nothing kept.
    WindowSpeech() = default;
    // Reads the file (none: nothing is kept; `writer` null: read only).
    // `asked` (--speak, --no-speak) stands for what the file says, and is
    // written down. A value that says nothing sound is read as its default
    // (silent, every ball), with a line in the log. The voice is made the
    // first time speech is on.
    WindowSpeech(std::filesystem::path file, SaveWriter* writer, std::optional<bool> asked, VoiceMaker make_voice);

    bool speaking() const { return speaking_; }
    Telling telling() const { return telling_; }

    // The speech key: on ("Speech on") or off ("Speech off", what was being
    // said cut short), and remembered.
    void toggle();
    // The announcement key: the next choice, remembered, and said
    // ("Announce: results only") when speaking.
    Telling next_telling();
    // What the game said since the last call: spoken when speaking, else
    // dropped.
    void tell(const std::vector<Announcement>& said);

private:
    void say(std::string text, bool urgent);
    void keep();

    OwnFile file_;
    VoiceMaker make_voice_;
    std::unique_ptr<Voice> voice_;
    bool speaking_ = false;
    Telling telling_ = Telling::EveryBall;
};

}  // namespace ardessa
