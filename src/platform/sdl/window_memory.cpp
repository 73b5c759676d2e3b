#include "platform/sdl/window_memory.hpp"

#include "platform/log.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

WindowMemory::WindowMemory(std::filesystem::path file, SaveWriter* writer)
    : file_(std::move(file), writer, "the window's place", kLargestFile) {}

std::optional<WindowPlace> WindowMemory::recall() {
    const std::optional<std::string> text = file_.read();
    if (!text) return std::nullopt;
    std::string why;
    std::optional<WindowPlace> place;
    if (text->size() > kLargestFile)
        why = "larger than " + std::to_string(kLargestFile) + " bytes";
    else
        place = parse_window_place(*text, why);
    if (!place) log_error("ignoring the window's remembered place in " + utf8_of_path(file_.path()) + ": " + why);
    return place;
}

void WindowMemory::note(const WindowPlace& place, std::uint64_t now_ms) {
    if (waiting_ && *waiting_ == place) return;
    waiting_ = place;
    since_ = now_ms;
}

void WindowMemory::tick(std::uint64_t now_ms) {
    if (waiting_ && now_ms - since_ >= kSettleMs) flush();
}

void WindowMemory::flush() {
    if (!waiting_) return;
    std::string text = window_place_text(*waiting_);
    waiting_.reset();
    file_.write(std::move(text));
}

}  // namespace ardessa
