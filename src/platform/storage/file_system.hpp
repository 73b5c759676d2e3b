// The file calls the save file makes, behind one seam so that tests can make
// any of them fail (a full disk, an I/O error, a short write, a failing
// rename or folder flush, a folder that vanishes). Each call behaves like the
// POSIX call of the same name: -1 (or a negative count) with errno set.
#pragma once

#include <cstddef>

#include "platform/storage/posix_names.hpp"

namespace ardessa {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode = 0) = 0;
    virtual ssize_t read(int fd, void* buf, std::size_t n) = 0;
    virtual ssize_t write(int fd, const void* buf, std::size_t n) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int fstat(int fd, struct stat* st) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int stat(const char* path, struct stat* st) = 0;
    virtual int lstat(const char* path, struct stat* st) = 0;
    virtual ssize_t readlink(const char* path, char* buf, std::size_t n) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int link(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int mkdir(const char* path, mode_t mode) = 0;
    // Creates and opens a new file from a template ending in XXXXXX.
    virtual int mkostemp(char* path_template, int flags) = 0;
    virtual int flock(int fd, int operation) = 0;
};

// The real calls.
FileSystem& posix_file_system();

// Passes every call on to another file system; a test or a benchmark
// overrides only the calls it changes.
class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(FileSystem& to = posix_file_system()) : to_(to) {}
    int open(const char* p, int f, mode_t m = 0) override { return to_.open(p, f, m); }
    ssize_t read(int fd, void* b, std::size_t n) override { return to_.read(fd, b, n); }
    ssize_t write(int fd, const void* b, std::size_t n) override { return to_.write(fd, b, n); }
    int fsync(int fd) override { return to_.fsync(fd); }
    int close(int fd) override { return to_.close(fd); }
    int fstat(int fd, struct stat* st) override { return to_.fstat(fd, st); }
    int fchmod(int fd, mode_t m) override { return to_.fchmod(fd, m); }
    int stat(const char* p, struct stat* st) override { return to_.stat(p, st); }
    int lstat(const char* p, struct stat* st) override { return to_.lstat(p, st); }
    ssize_t readlink(const char* p, char* b, std::size_t n) override { return to_.readlink(p, b, n); }
    int rename(const char* a, const char* b) override { return to_.rename(a, b); }
    int link(const char* a, const char* b) override { return to_.link(a, b); }
    int unlink(const char* p) override { return to_.unlink(p); }
    int mkdir(const char* p, mode_t m) override { return to_.mkdir(p, m); }
    int mkostemp(char* t, int f) override { return to_.mkostemp(t, f); }
    int flock(int fd, int op) override { return to_.flock(fd, op); }

private:
    FileSystem& to_;
};

}  // namespace ardessa
