#include "support/faulty_file_system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

namespace ardessa::test {

void FaultyFileSystem::add(Rule rule) {
    std::lock_guard lock(mutex_);
    rules_.push_back(rule);
}

void FaultyFileSystem::clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

void FaultyFileSystem::release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

bool FaultyFileSystem::wait_held() {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, kHoldBound, [&] { return holding_ > 0; })) return true;
    // The test gives up: later calls are not held for it.
    released_ = true;
    changed_.notify_all();
    return false;
}

int FaultyFileSystem::count(Call call) const {
    std::lock_guard lock(mutex_);
    return counts_[static_cast<std::size_t>(call)];
}

std::optional<FaultyFileSystem::Rule> FaultyFileSystem::hit(Call call, const char* path) {
    std::unique_lock lock(mutex_);
    ++counts_[static_cast<std::size_t>(call)];
    for (auto& r : rules_) {
        if (r.call != call || r.times == 0) continue;
        if (!r.path.empty() && (!path || std::string_view(path).find(r.path) == std::string_view::npos)) continue;
        if (r.skip > 0) {
            --r.skip;
            continue;
        }
        if (r.times > 0) --r.times;
        if (r.hold) {
            ++holding_;
            changed_.notify_all();
            // A test that stops before letting go must not hang the writer it
            // leaves behind.
            if (!changed_.wait_for(lock, kHoldBound, [&] { return released_; }))
                ADD_FAILURE() << "a held file call was never let go within " << kHoldBound.count() << " s";
            --holding_;
            continue;  // a hold only delays the call
        }
        return r;
    }
    return std::nullopt;
}

#define ARDESSA_FAIL_IF(call, ...)                           \
    if (const auto r = hit(call __VA_OPT__(, ) __VA_ARGS__); r && r->error) { \
        errno = r->error;                      \
        return -1;                             \
    }

int FaultyFileSystem::open(const char* path, int flags, mode_t mode) {
    ARDESSA_FAIL_IF(Call::Open, path);
    const int fd = real_.open(path, flags, mode);
    if (fd >= 0 && (flags & O_DIRECTORY)) {
        std::lock_guard lock(mutex_);
        folders_.insert(fd);
    }
    return fd;
}

ssize_t FaultyFileSystem::read(int fd, void* buf, std::size_t n) {
    ARDESSA_FAIL_IF(Call::Read);
    return real_.read(fd, buf, n);
}

ssize_t FaultyFileSystem::write(int fd, const void* buf, std::size_t n) {
    if (const auto r = hit(Call::Write)) {
        if (r->error) {
            errno = r->error;
            return -1;
        }
        if (r->empty) return 0;
        if (r->short_to > 0 && n > r->short_to) n = r->short_to;
    }
    return real_.write(fd, buf, n);
}

int FaultyFileSystem::fsync(int fd) {
    bool folder = false;
    {
        std::lock_guard lock(mutex_);
        folder = folders_.count(fd) > 0;
    }
    ARDESSA_FAIL_IF(folder ? Call::FsyncFolder : Call::Fsync);
    return real_.fsync(fd);
}

int FaultyFileSystem::close(int fd) {
    {
        std::lock_guard lock(mutex_);
        folders_.erase(fd);
    }
    if (const auto r = hit(Call::Close); r && r->error) {
        real_.close(fd);  // the descriptor is gone either way, as with a real failing close
        errno = r->error;
        return -1;
    }
    return real_.close(fd);
}

int FaultyFileSystem::fstat(int fd, struct stat* st) { return real_.fstat(fd, st); }
int FaultyFileSystem::fchmod(int fd, mode_t mode) { return real_.fchmod(fd, mode); }
int FaultyFileSystem::stat(const char* path, struct stat* st) { return real_.stat(path, st); }
int FaultyFileSystem::lstat(const char* path, struct stat* st) { return real_.lstat(path, st); }
ssize_t FaultyFileSystem::readlink(const char* path, char* buf, std::size_t n) { return real_.readlink(path, buf, n); }

int FaultyFileSystem::rename(const char* from, const char* to) {
    ARDESSA_FAIL_IF(Call::Rename, to);
    return real_.rename(from, to);
}

int FaultyFileSystem::link(const char* from, const char* to) {
    ARDESSA_FAIL_IF(Call::Link, to);
    return real_.link(from, to);
}

int FaultyFileSystem::unlink(const char* path) {
    ARDESSA_FAIL_IF(Call::Unlink, path);
    return real_.unlink(path);
}

int FaultyFileSystem::mkdir(const char* path, mode_t mode) {
    ARDESSA_FAIL_IF(Call::Mkdir, path);
    return real_.mkdir(path, mode);
}

int FaultyFileSystem::mkostemp(char* path_template, int flags) {
    ARDESSA_FAIL_IF(Call::Mkstemp, path_template);
    return real_.mkostemp(path_template, flags);
}

int FaultyFileSystem::flock(int fd, int operation) {
    ARDESSA_FAIL_IF(Call::Flock);
    return real_.flock(fd, operation);
}

#undef ARDESSA_FAIL_IF

}  // namespace ardessa::test
