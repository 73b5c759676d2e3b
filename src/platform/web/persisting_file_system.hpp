// The real file calls, in the page's memory file system, each change that
// must last (a file flushed, renamed, linked or removed, a folder made)
// also handed to the page to copy to the browser's storage (IndexedDB). A
// write group's calls come within one frame, and the page makes one copy
// of them after it: a save is kept without waiting for the page to close.
#pragma once

#include "platform/storage/file_system.hpp"

namespace ardessa {

class PersistingFileSystem final : public FileSystem {
public:
    explicit PersistingFileSystem(FileSystem& real = posix_file_system()) : real_(real) {}

    int open(const char* path, int flags, mode_t mode) override { return real_.open(path, flags, mode); }
    ssize_t read(int fd, void* buf, std::size_t n) override { return real_.read(fd, buf, n); }
    ssize_t write(int fd, const void* buf, std::size_t n) override { return real_.write(fd, buf, n); }
    int fsync(int fd) override { return changed(real_.fsync(fd)); }
    int close(int fd) override { return real_.close(fd); }
    int fstat(int fd, struct stat* st) override { return real_.fstat(fd, st); }
    int fchmod(int fd, mode_t mode) override { return real_.fchmod(fd, mode); }
    int stat(const char* path, struct stat* st) override { return real_.stat(path, st); }
    int lstat(const char* path, struct stat* st) override { return real_.lstat(path, st); }
    ssize_t readlink(const char* path, char* buf, std::size_t n) override { return real_.readlink(path, buf, n); }
    int rename(const char* from, const char* to) override { return changed(real_.rename(from, to)); }
    int link(const char* from, const char* to) override { return changed(real_.link(from, to)); }
    int unlink(const char* path) override { return changed(real_.unlink(path)); }
    int mkdir(const char* path, mode_t mode) override { return changed(real_.mkdir(path, mode)); }
    int mkostemp(char* path_template, int flags) override { return real_.mkostemp(path_template, flags); }
    int flock(int fd, int operation) override { return real_.flock(fd, operation); }

    // Changes handed to the page so far.
    long long changes() const { return changes_; }

private:
    int changed(int result);

    FileSystem& real_;
    long long changes_ = 0;
};

}  // namespace ardessa
