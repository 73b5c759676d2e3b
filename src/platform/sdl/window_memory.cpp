#include "platform/sdl/window_memory.hpp"

#include <fcntl.h>

#include <cerrno>
#include <vector>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"

namespace ardessa {

WindowMemory::WindowMemory(std::filesystem::path file, SaveWriter* writer) : file_(std::move(file)), writer_(writer) {}

std::optional<WindowPlace> WindowMemory::recall() {
    if (file_.empty() || read_) return std::nullopt;
    read_ = true;
    FileSystem& files = writer_ ? writer_->file_system() : posix_file_system();
    const ResolvedPath where = resolve_path(files, file_);
    if (where.kind != ResolvedPath::Kind::File && where.kind != ResolvedPath::Kind::Missing) {
        log_error("the window's place is not remembered: " + file_.string() + " is left as it is (" + where.why + ")");
        writer_ = nullptr;
        return std::nullopt;
    }
    const std::filesystem::path real = where.kind == ResolvedPath::Kind::File ? where.real : file_;
    if (where.kind == ResolvedPath::Kind::Missing) {
        if (writer_) {
            id_ = writer_->add_file(real, 0644);
            remove_leftover_temps(files, real);
        }
        return std::nullopt;
    }
    std::string text;
    bool readable = false;
    const int fd = files.open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
        std::vector<char> buf(kLargestFile + 1);
        for (;;) {
            const ssize_t n = files.read(fd, buf.data(), buf.size());
            if (n < 0 && errno == EINTR) continue;
            readable = n >= 0;
            if (n <= 0) break;
            text.append(buf.data(), static_cast<std::size_t>(n));
            if (text.size() > kLargestFile) break;
        }
        files.close(fd);
    }
    if (!readable) {
        log_error("the window's place is not remembered: " + real.string() + " cannot be read; it is left as it is");
        writer_ = nullptr;
        return std::nullopt;
    }
    if (writer_) {
        id_ = writer_->add_file(real, 0644);
        remove_leftover_temps(files, real);
    }
    std::string why;
    std::optional<WindowPlace> place;
    if (text.size() > kLargestFile)
        why = "larger than " + std::to_string(kLargestFile) + " bytes";
    else
        place = parse_window_place(text, why);
    if (!place) {
        log_error("ignoring the window's remembered place in " + real.string() + ": " + why);
        return std::nullopt;
    }
    on_disk_ = text;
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
    if (!writer_ || id_ < 0 || text == on_disk_) return;
    on_disk_ = text;
    writer_->submit(id_, std::move(text));
}

}  // namespace ardessa
