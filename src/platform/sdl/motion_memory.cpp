#include "platform/sdl/motion_memory.hpp"

#include <string>

#include "platform/log.hpp"
#include "platform/storage/ini_document.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

MotionMemory::MotionMemory(std::filesystem::path file, SaveWriter* writer)
    : file_(std::move(file), writer, "the wish for less motion", kLargestFile) {}

bool MotionMemory::reduced(std::optional<bool> asked) {
    std::optional<bool> held;
    if (const std::optional<std::string> text = file_.read()) {
        if (text->size() <= kLargestFile) {
            const IniDocument doc = IniDocument::parse(*text);
            if (doc.contains("motion", "reduced")) {
                const double v = doc.read("motion", "reduced");
                if (v == 0 || v == 1) held = v == 1;
            }
        }
        if (!held)
            log_error("ignoring the wish for less motion in " + utf8_of_path(file_.path()) + ": it says nothing sound");
    }
    if (!asked) return held.value_or(false);
    file_.write(std::string("[motion]\nreduced=") + (*asked ? "1" : "0") + "\n");
    return *asked;
}

}  // namespace ardessa
