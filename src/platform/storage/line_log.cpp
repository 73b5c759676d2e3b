#include "platform/storage/line_log.hpp"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

FileLineLog::FileLineLog(std::filesystem::path path, SaveWriter& writer, std::size_t limit, bool may_write)
    : path_(std::move(path)), writer_(writer), limit_(limit), may_write_(may_write) {
    load();
}

void FileLineLog::take(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    bool text = line.size() <= kLongestLine;
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) text = false;
    }
    if (!text) {
        ++skipped_;
        return;
    }
    lines_.emplace_back(line);
    if (lines_.size() > limit_) lines_.pop_front();
}

void FileLineLog::load() {
    FileSystem& files = writer_.file_system();
    const ResolvedPath where = resolve_path(files, path_);
    std::filesystem::path real = path_;
    if (where.kind == ResolvedPath::Kind::File) {
        real = where.real;
        const int fd = files.open(path_text(real).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) {
            readable_ = false;
        } else {
            std::vector<char> buf(1 << 16);
            std::string partial;
            bool long_line = false;  // the line being read is already too long to keep
            for (;;) {
                const ssize_t n = files.read(fd, buf.data(), buf.size());
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) readable_ = false;
                if (n <= 0) break;
                std::string_view chunk(buf.data(), static_cast<std::size_t>(n));
                for (std::size_t nl; (nl = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(nl + 1)) {
                    if (long_line) {
                        ++skipped_;
                    } else {
                        partial.append(chunk.substr(0, nl));
                        take(partial);
                    }
                    partial.clear();
                    long_line = false;
                }
                if (!long_line) partial.append(chunk);
                if (partial.size() > kLongestLine) {
                    partial.clear();
                    long_line = true;
                }
            }
            if (long_line)
                ++skipped_;
            else
                take(partial);
            files.close(fd);
        }
    } else if (where.kind != ResolvedPath::Kind::Missing) {
        readable_ = false;
    }
    if (!readable_) {
        lines_.clear();
        log_error("the file " + utf8_of_path(path_) +
                  " cannot be read; it is left as it is and nothing is added to it");
        return;
    }
    if (skipped_ > 0)
        log_error("the file " + utf8_of_path(path_) + ": " + std::to_string(skipped_) + " damaged line(s) left out");
    if (!may_write_) return;
    file_ = writer_.add_file(real, 0644);
    remove_leftover_temps(files, real);
}

void FileLineLog::append(std::string line) {
    lines_.push_back(std::move(line));
    while (lines_.size() > limit_) lines_.pop_front();
    trailing_.clear();
    submit();
}

void FileLineLog::set_trailing(std::string line) {
    if (line == trailing_) return;
    trailing_ = std::move(line);
    submit();
}

void FileLineLog::submit() {
    if (file_ < 0) return;  // memory only: said once at start
    std::string text;
    for (const auto& l : lines_) (text += l) += '\n';
    if (!trailing_.empty()) (text += trailing_) += '\n';
    writer_.submit(file_, std::move(text));
}

}  // namespace ardessa

namespace ardessa {

std::unique_ptr<FileLineLog> open_journal(std::filesystem::path path, IniStorage& save, SaveWriter& writer,
                                          std::size_t limit) {
    auto log = std::make_unique<FileLineLog>(std::move(path), writer, limit, save.writes());
    if (log->writer_file() >= 0) writer.follow(save.writer_file(), log->writer_file());
    return log;
}

}  // namespace ardessa
