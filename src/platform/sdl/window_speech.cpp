/*
 * Keeps two settings, whether to speak and how much is told, and passes texts to a voice made on
 * first need. The constructor reads both from the file, then lets the caller's choice override the
 * first. Later changes go through keep(), which writes both settings together, and all speech goes
 * through say().
 */
#include "platform/sdl/window_speech.hpp"

#include <string>
#include <utility>

#include "platform/log.hpp"
#include "platform/storage/ini_document.hpp"

namespace ardessa {

WindowSpeech::WindowSpeech(std::filesystem::path file, SaveWriter* writer, std::optional<bool> asked,
                           VoiceMaker make_voice)
    : file_(std::move(file), writer, "the choice of speech", kLargestFile), make_voice_(std::move(make_voice)) {
    if (const std::optional<std::string> text = file_.read()) {
        const std::string where = " in " + file_.path().string();
        if (text->size() > kLargestFile) {
            log_error("ignoring the choice of speech" + where + ": larger than " + std::to_string(kLargestFile) +
                      " bytes");
        } else {
            const IniDocument doc = IniDocument::parse(*text);
            // Each value on its own: a damaged one is its default, the other kept.
            const auto value = [&](const char* key, int most, const char* otherwise) -> std::optional<int> {
                // A missing key becomes -1, which matches nothing below, so it is logged and
                // defaulted like a damaged value; so is a fraction such as 1.5.
                const double v = doc.contains("speech", key) ? doc.read("speech", key) : -1;
                for (int n = 0; n <= most; ++n)
                    if (v == n) return n;
                log_error(std::string("ignoring ") + key + where + ": it is not a number from 0 to " +
                          std::to_string(most) + "; " + otherwise);
                return std::nullopt;
            };
            if (const auto v = value("speak", 1, "the window is silent")) speaking_ = *v == 1;
            if (const auto v = value("announce", kTellings - 1, "every ball is said"))
                telling_ = static_cast<Telling>(*v);
        }
    }
    // Written only when the choice differs from what was read.
    if (asked && *asked != speaking_) {
        speaking_ = *asked;
        keep();
    }
    // The empty text makes the voice but is not passed on to it.
    if (speaking_) say("", false);  // the voice connects while the game starts
}

void WindowSpeech::say(std::string text, bool urgent) {
    // If the maker returns no voice, it is asked again at the next text.
    if (!voice_ && make_voice_) voice_ = make_voice_();
    if (voice_ && !text.empty()) voice_->say(std::move(text), urgent);
}

void WindowSpeech::keep() {
    file_.write(std::string("[speech]\nspeak=") + (speaking_ ? "1" : "0") +
                "\nannounce=" + std::to_string(static_cast<int>(telling_)) + "\n");
}

void WindowSpeech::toggle() {
    speaking_ = !speaking_;
    keep();
    // say() does not check speaking_, so "Speech off" still reaches the voice, as urgent, after
    // the switch.
    say(speaking_ ? "Speech on" : "Speech off", !speaking_);
}

Telling WindowSpeech::next_telling() {
    // Qualified because the plain name would find this method, which takes no argument.
    telling_ = ardessa::next_telling(telling_);
    keep();
    if (speaking_) say(std::string("Announce: ") + telling_name(telling_), false);
    return telling_;
}

void WindowSpeech::tell(const std::vector<Announcement>& said) {
    if (!speaking_) return;
    for (const Announcement& a : said) say(a.text, a.assertive);
}

}  // namespace ardessa
