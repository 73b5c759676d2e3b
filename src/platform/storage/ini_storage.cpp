#include "platform/storage/ini_storage.hpp"

#include <fast_float/fast_float.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/log.hpp"

namespace ardessa {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::string errno_text(int e) { return std::strerror(e); }

// Write all of `data` to `fd`; false (errno set) on any error.
bool write_all(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Read all of `fd` into `out`; false (errno set) on any error.
bool read_all(int fd, std::string& out) {
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

// The last key line of that name in the sections of that name. Works for both
// the mutable and the const mirror.
template <class Sections>
auto find_in(Sections& sections, std::string_view section, std::string_view key) -> decltype(&sections[0].lines[0]) {
    decltype(&sections[0].lines[0]) found = nullptr;
    for (std::size_t i = 1; i < sections.size(); ++i) {
        auto& s = sections[i];
        if (s.name != section) continue;
        for (auto& l : s.lines)
            if (!l.key.empty() && l.key == key) found = &l;
    }
    return found;
}

}  // namespace

std::string format_real(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<double> parse_real(std::string_view text) {
    text = trim(text);
    // fast_float takes no '+'; allow one, but not "+-1" or "++1".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double v = 0;
    const auto r = fast_float::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

IniStorage::IniStorage(std::filesystem::path path) : path_(std::move(path)) {
    sections_.push_back({"", "", {}});
    load();
    if (readable_) remove_stale_temp();
}

std::filesystem::path IniStorage::temp_path() const { return path_.string() + ".tmp"; }

void IniStorage::load() {
    const auto unreadable = [&](const std::string& why) {
        readable_ = false;
        log_error("save file " + path_.string() + " cannot be read (" + why +
                  "); playing from memory this time, the file is left as it is");
    };
    // Non-blocking, so that a FIFO put in its place cannot hang the start.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return;  // no file yet: a new player
        unreadable(errno_text(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        unreadable(errno_text(e));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        unreadable("not a regular file");
        return;
    }
    mode_ = st.st_mode & 07777;
    std::string text;
    const bool ok = read_all(fd, text);
    const int e = errno;
    ::close(fd);
    if (!ok) {
        unreadable(errno_text(e));
        return;
    }
    parse(text);
}

void IniStorage::remove_stale_temp() const {
    // Left by a write that was cut short before its rename: the file itself
    // still holds the last complete write. Only a file or a link is removed
    // (unlink never follows a link); anything else there is left alone.
    const std::filesystem::path tmp = temp_path();
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0) return;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return;
    if (::unlink(tmp.c_str()) == 0)
        log_info("removed " + tmp.string() + ", left by an unfinished save");
    else
        log_error("cannot remove " + tmp.string() + ": " + errno_text(errno));
}

void IniStorage::parse(std::string_view all) {
    if (all.substr(0, kBom.size()) == kBom) {
        bom_ = true;
        all.remove_prefix(kBom.size());
    }
    const auto first_nl = all.find('\n');
    crlf_ = first_nl != std::string_view::npos && first_nl > 0 && all[first_nl - 1] == '\r';

    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::string_view raw = all.substr(pos, end - pos);
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        const std::string_view t = trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            sections_.push_back({std::string(trim(t.substr(1, t.size() - 2))), std::string(raw), {}});
            continue;
        }
        Line line;
        line.raw = std::string(raw);
        const auto eq = t.find('=');
        if (eq != std::string_view::npos && t.front() != ';' && t.front() != '#') {
            line.key = std::string(trim(t.substr(0, eq)));
            std::string_view value = trim(t.substr(eq + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            line.value = parse_real(value);
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

IniStorage::Line* IniStorage::find(std::string_view section, std::string_view key) {
    return find_in(sections_, section, key);
}

const IniStorage::Line* IniStorage::find(std::string_view section, std::string_view key) const {
    return find_in(sections_, section, key);
}

double IniStorage::read(std::string_view section, std::string_view key) const {
    const Line* l = find(section, key);
    return (l && l->value) ? *l->value : 0.0;
}

bool IniStorage::contains(std::string_view section, std::string_view key) const {
    const Line* l = find(section, key);
    return l && l->value;
}

std::string IniStorage::render() const {
    const std::string_view eol = crlf_ ? "\r\n" : "\n";
    std::string out;
    if (bom_) out += kBom;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const auto& s = sections_[i];
        if (i > 0) (out += s.header) += eol;
        for (const auto& l : s.lines) (out += l.raw) += eol;
    }
    return out;
}

void IniStorage::set(std::string_view section, std::string_view key, double value) {
    std::string raw = std::string(key) + "=" + format_real(value);
    if (Line* target = find(section, key)) {
        target->raw = std::move(raw);
        target->value = value;
        return;
    }
    Section* sec = nullptr;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (sections_[i].name == section) sec = &sections_[i];
    if (!sec) {
        sections_.push_back({std::string(section), "[" + std::string(section) + "]", {}});
        sec = &sections_.back();
    }
    // Keep the section's keys together, ahead of any trailing blank lines.
    auto at = sec->lines.end();
    while (at != sec->lines.begin() && trim((at - 1)->raw).empty()) --at;
    sec->lines.insert(at, Line{std::move(raw), std::string(key), value});
}

void IniStorage::write_group(std::span<const SaveValue> values) {
    for (const auto& v : values) {
        if (!std::isfinite(v.value)) {
            // Would read back as missing: keep what is stored instead.
            log_error("not saving " + std::string(v.section) + "/" + std::string(v.key) + ": not a finite number");
            continue;
        }
        if (v.section.empty() || v.key.empty()) continue;
        set(v.section, v.key, v.value);
    }
    if (!readable_) {
        if (!told_not_saving_)
            log_error("not saving to " + path_.string() + ": it could not be read at start; values stay in memory");
        told_not_saving_ = true;
        last_write_ok_ = false;
        return;
    }
    last_write_ok_ = persist();
}

bool IniStorage::persist() {
    const std::string text = render();
    const std::filesystem::path tmp = temp_path();
    const auto failed = [&](const std::string& what, int e) {
        log_error("cannot save " + path_.string() + " (" + what + ": " + errno_text(e) +
                  "); values stay in memory, the next save tries again");
        return false;
    };

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode_);
    if (fd < 0) return failed("creating " + tmp.filename().string(), errno);
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return failed("writing " + tmp.filename().string(), e);
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return failed("closing " + tmp.filename().string(), e);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return failed("replacing the file", e);
    }
    // The rename is only durable once the folder itself is on disk.
    const std::filesystem::path dir = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return failed("opening its folder", errno);
    const bool synced = ::fsync(dfd) == 0;
    const int e = errno;
    ::close(dfd);
    if (!synced) return failed("flushing its folder", e);
    return true;
}

}  // namespace ardessa
