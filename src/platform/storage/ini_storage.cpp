#include "platform/storage/ini_storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fast_float/fast_float.h>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log.hpp"

namespace ardessa {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Write all of `data` to `fd`; false on any error.
bool write_all(int fd, const std::string& data) {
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

}  // namespace

std::string format_real(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<double> parse_real(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto r = fast_float::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

IniStorage::IniStorage(std::filesystem::path path) : path_(std::move(path)) {
    sections_.push_back({"", {}});
    std::error_code ec;
    const auto status = std::filesystem::status(path_, ec);
    if (ec || !std::filesystem::exists(status)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            readable_ = false;
            log_error("save file " + path_.string() + " cannot be checked (" + ec.message() +
                      "); playing from memory, it will not be overwritten");
        }
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        readable_ = false;
        log_error("save file " + path_.string() + " is not a regular file; playing from memory, it will not be overwritten");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        readable_ = false;
        log_error("save file " + path_.string() + " cannot be read (" + std::strerror(errno) +
                  "); playing from memory, it will not be overwritten");
        return;
    }
    parse(text.str());
}

void IniStorage::parse(const std::string& text) {
    std::string_view all(text);
    if (all.size() >= 3 && all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
    std::size_t pos = 0;
    while (pos <= all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::string_view raw = all.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        pos = end + 1;
        if (end == all.size() && raw.empty()) break;
        const std::string_view t = trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            sections_.push_back({std::string(trim(t.substr(1, t.size() - 2))), {}});
            continue;
        }
        Line line;
        line.raw = std::string(raw);
        const auto eq = t.find('=');
        if (eq != std::string_view::npos && t.front() != ';' && t.front() != '#') {
            line.key = std::string(trim(t.substr(0, eq)));
            std::string_view value = trim(t.substr(eq + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            if (auto v = parse_real(value)) {
                line.value = *v;
                line.valid = true;
            }
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

const IniStorage::Line* IniStorage::find(std::string_view section, std::string_view key) const {
    // Duplicated keys: the last one wins, in the last section of that name.
    const Line* found = nullptr;
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& l : s.lines)
            if (!l.key.empty() && l.key == key) found = &l;
    }
    return found;
}

double IniStorage::read(std::string_view section, std::string_view key) const {
    const Line* l = find(section, key);
    return (l && l->valid) ? l->value : 0.0;
}

bool IniStorage::contains(std::string_view section, std::string_view key) const {
    const Line* l = find(section, key);
    return l && l->valid;
}

std::string IniStorage::render() const {
    std::string out;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const auto& s = sections_[i];
        if (i > 0) out += "[" + s.name + "]\n";
        for (const auto& l : s.lines) out += l.raw + "\n";
    }
    return out;
}

void IniStorage::write_group(std::span<const SaveValue> values) {
    for (const auto& v : values) {
        Line* target = const_cast<Line*>(find(v.section, v.key));
        const std::string raw = std::string(v.key) + "=" + format_real(v.value);
        if (target) {
            target->raw = raw;
            target->value = v.value;
            target->valid = true;
            continue;
        }
        Section* sec = nullptr;
        for (auto& s : sections_)
            if (s.name == v.section) sec = &s;
        if (!sec) {
            sections_.push_back({std::string(v.section), {}});
            sec = &sections_.back();
        }
        Line line;
        line.raw = raw;
        line.key = std::string(v.key);
        line.value = v.value;
        line.valid = true;
        // Keep the section's keys together, ahead of any trailing blank lines.
        auto at = sec->lines.end();
        while (at != sec->lines.begin() && trim((at - 1)->raw).empty()) --at;
        sec->lines.insert(at, std::move(line));
    }
    if (!readable_) return;  // never replace a file we could not read

    const std::string text = render();
    const std::filesystem::path dir = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    const std::filesystem::path tmp = path_.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_error("cannot write save file " + tmp.string() + ": " + std::strerror(errno) + "; keeping values in memory");
        return;
    }
    const bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    const int saved_errno = errno;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        log_error("cannot write save file " + path_.string() + ": " + std::strerror(ok ? errno : saved_errno) +
                  "; keeping values in memory");
        ::unlink(tmp.c_str());
        return;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace ardessa
