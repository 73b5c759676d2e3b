/*
 * Passes each file call on to the real one and, when it succeeds on a name directly in the folder,
 * appends what it changed to ops_. Names lead to file numbers through names_, and descriptors lead
 * to a number and a write position through fds_, since write and fsync are given only a
 * descriptor. One mutex is held over both the real call and its entry, so the log keeps the order
 * in which the calls took effect. snapshot() empties the log, so it has to come before the calls
 * that are to be kept.
 */
#include "reliability/recording_file_system.hpp"

#include <fcntl.h>

#include <fstream>
#include <iterator>

namespace ardessa::reliability {

namespace fs = std::filesystem;

RecordingFileSystem::RecordingFileSystem(fs::path dir) : dir_(fs::absolute(dir).lexically_normal()) {}

void RecordingFileSystem::snapshot() {
    std::lock_guard lock(mutex_);
    start_.clear();
    names_.clear();
    ops_.clear();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string name = e.path().filename().string();
        names_[name] = next_file_;
        // The same number goes into both maps before it moves on, so later entries for this name
        // point back to its starting text.
        start_[name] = {next_file_++, std::string(std::istreambuf_iterator<char>(in), {})};
    }
}

std::vector<FileOp> RecordingFileSystem::ops() const {
    std::lock_guard lock(mutex_);
    return ops_;
}

std::size_t RecordingFileSystem::count() const {
    std::lock_guard lock(mutex_);
    return ops_.size();
}

// Gives "." for the folder itself and the bare name for a direct child; a file in a subfolder
// counts as elsewhere.
std::string RecordingFileSystem::inside(const char* path) const {
    const fs::path p = fs::absolute(path).lexically_normal();
    if (p == dir_) return ".";
    return p.parent_path() == dir_ ? p.filename().string() : std::string();
}

int RecordingFileSystem::file_named(const std::string& name) {
    const auto it = names_.find(name);
    if (it != names_.end()) return it->second;
    return names_[name] = next_file_++;
}

int RecordingFileSystem::open(const char* path, int flags, mode_t mode) {
    std::lock_guard lock(mutex_);
    const std::string name = inside(path);
    const bool existed = !name.empty() && name != "." && names_.count(name) > 0;
    const int fd = ForwardingFileSystem::open(path, flags, mode);
    if (fd < 0 || name.empty()) return fd;
    if (name == ".") {
        // The folder is kept under -1 so that a later fsync on this descriptor is logged as
        // SyncFolder.
        fds_[fd] = {-1, 0};
        return fd;
    }
    if (!existed && (flags & O_CREAT)) {
        const int f = names_[name] = next_file_++;
        ops_.push_back({.kind = FileOp::Kind::Create, .file = f, .name = name});
    }
    const int f = file_named(name);
    // A new file is empty already, so only a known one gets a Truncate entry.
    if (existed && (flags & O_TRUNC)) ops_.push_back({.kind = FileOp::Kind::Truncate, .file = f});
    fds_[fd] = {f, 0};
    return fd;
}

int RecordingFileSystem::mkostemp(char* path_template, int flags) {
    std::lock_guard lock(mutex_);
    const int fd = ForwardingFileSystem::mkostemp(path_template, flags);
    // The real call writes the chosen name into the template, so the name can be read only
    // afterwards.
    const std::string name = fd >= 0 ? inside(path_template) : std::string();
    if (name.empty() || name == ".") return fd;
    const int f = names_[name] = next_file_++;
    ops_.push_back({.kind = FileOp::Kind::Create, .file = f, .name = name});
    fds_[fd] = {f, 0};
    return fd;
}

ssize_t RecordingFileSystem::write(int fd, const void* buf, std::size_t n) {
    std::lock_guard lock(mutex_);
    const ssize_t done = ForwardingFileSystem::write(fd, buf, n);
    const auto it = fds_.find(fd);
    if (done <= 0 || it == fds_.end() || it->second.file < 0) return done;
    // Only the bytes taken are logged: if 60 of 100 are written at offset 0, the entry holds 60
    // and the next begins at 60.
    ops_.push_back({.kind = FileOp::Kind::Write,
                    .file = it->second.file,
                    .data = std::string(static_cast<const char*>(buf), static_cast<std::size_t>(done)),
                    .offset = it->second.at});
    it->second.at += static_cast<std::size_t>(done);
    return done;
}

int RecordingFileSystem::fsync(int fd) {
    std::lock_guard lock(mutex_);
    const int r = ForwardingFileSystem::fsync(fd);
    const auto it = fds_.find(fd);
    if (r != 0 || it == fds_.end()) return r;
    if (it->second.file < 0)
        ops_.push_back({.kind = FileOp::Kind::SyncFolder});
    else
        ops_.push_back({.kind = FileOp::Kind::SyncFile, .file = it->second.file});
    return r;
}

int RecordingFileSystem::close(int fd) {
    std::lock_guard lock(mutex_);
    // The system reuses descriptor numbers, so a stale entry could log writes to an outside file
    // as this one's.
    fds_.erase(fd);
    return ForwardingFileSystem::close(fd);
}

int RecordingFileSystem::rename(const char* from, const char* to) {
    std::lock_guard lock(mutex_);
    const int r = ForwardingFileSystem::rename(from, to);
    const std::string a = inside(from), b = inside(to);
    if (r != 0 || a.empty() || b.empty()) return r;
    const int f = file_named(a);
    // Erasing before setting keeps the name when both are the same.
    names_.erase(a);
    names_[b] = f;
    ops_.push_back({.kind = FileOp::Kind::Rename, .name = a, .to = b});
    return r;
}

int RecordingFileSystem::link(const char* from, const char* to) {
    std::lock_guard lock(mutex_);
    const int r = ForwardingFileSystem::link(from, to);
    const std::string a = inside(from), b = inside(to);
    if (r != 0 || a.empty() || b.empty()) return r;
    names_[b] = file_named(a);
    ops_.push_back({.kind = FileOp::Kind::Link, .name = a, .to = b});
    return r;
}

int RecordingFileSystem::unlink(const char* path) {
    std::lock_guard lock(mutex_);
    const int r = ForwardingFileSystem::unlink(path);
    const std::string name = inside(path);
    if (r != 0 || name.empty()) return r;
    // Only the name goes: an open descriptor keeps its file number, and a file created later under
    // this name gets a new one.
    names_.erase(name);
    ops_.push_back({.kind = FileOp::Kind::Unlink, .name = name});
    return r;
}

}  // namespace ardessa::reliability
