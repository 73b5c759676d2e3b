#include "platform/storage/own_file.hpp"

#include <cerrno>
#include <vector>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

OwnFile::OwnFile(std::filesystem::path file, SaveWriter* writer, std::string what, std::size_t largest)
    : file_(std::move(file)), writer_(writer), what_(std::move(what)), largest_(largest) {}

std::optional<std::string> OwnFile::read() {
    load();
    if (handed_) return std::nullopt;
    handed_ = true;
    return std::move(text_);
}

void OwnFile::load() {
    if (file_.empty() || loaded_) return;
    loaded_ = true;
    FileSystem& files = writer_ ? writer_->file_system() : posix_file_system();
    const ResolvedPath where = resolve_path(files, file_);
    if (where.kind != ResolvedPath::Kind::File && where.kind != ResolvedPath::Kind::Missing) {
        log_error(what_ + " is not remembered: " + utf8_of_path(file_) + " is left as it is (" + where.why + ")");
        writer_ = nullptr;
        return;
    }
    const std::filesystem::path real = where.kind == ResolvedPath::Kind::File ? where.real : file_;
    const auto writable = [&] {
        if (!writer_) return;
        id_ = writer_->add_file(real, 0644);
        remove_leftover_temps(files, real);
    };
    if (where.kind == ResolvedPath::Kind::Missing) {
        writable();
        return;
    }
    std::string text;
    bool readable = false;
    const int fd = files.open(path_text(real).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
        std::vector<char> buf(largest_ + 1);
        for (;;) {
            const ssize_t n = files.read(fd, buf.data(), buf.size());
            if (n < 0 && errno == EINTR) continue;
            readable = n >= 0;
            if (n <= 0) break;
            text.append(buf.data(), static_cast<std::size_t>(n));
            if (text.size() > largest_) break;
        }
        files.close(fd);
    }
    if (!readable) {
        log_error(what_ + " is not remembered: " + utf8_of_path(real) + " cannot be read; it is left as it is");
        writer_ = nullptr;
        return;
    }
    writable();
    on_disk_ = text;
    text_ = std::move(text);
}

void OwnFile::write(std::string text) {
    if (!writer_ || id_ < 0 || text == on_disk_) return;
    on_disk_ = text;
    writer_->submit(id_, std::move(text));
}

}  // namespace ardessa
