// The file calls that change what a folder holds, recorded in the order the
// game made them (and passed on to the real calls): the raw material of the
// power-cut model (crash_states.hpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/file_system.hpp"

namespace ardessa::reliability {

// One call that changes the folder. Files are named by an identity of our
// own (an inode), so that renames and links keep them apart from their names.
struct FileOp {
    enum class Kind { Create, Write, Truncate, SyncFile, SyncFolder, Rename, Link, Unlink };
    Kind kind = Kind::Write;
    int file = -1;         // Create, Write, Truncate, SyncFile: the file
    std::string name = {};  // Create, Rename (from), Link (from), Unlink
    std::string to = {};    // Rename, Link
    std::string data = {};  // Write: the bytes, at `offset`
    std::size_t offset = 0;
};

class RecordingFileSystem final : public ForwardingFileSystem {
public:
    // Records the calls on names directly inside `dir` (other paths pass unrecorded).
    explicit RecordingFileSystem(std::filesystem::path dir);

    // The folder's files as they were before the first call.
    struct StartFile {
        int file;
        std::string text;
    };
    void snapshot();
    const std::map<std::string, StartFile>& start() const { return start_; }
    std::vector<FileOp> ops() const;
    std::size_t count() const;

    int open(const char* path, int flags, mode_t mode = 0) override;
    ssize_t write(int fd, const void* buf, std::size_t n) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int mkostemp(char* path_template, int flags) override;

private:
    // The name of `path` inside the folder; empty for a path elsewhere.
    std::string inside(const char* path) const;
    int file_named(const std::string& name);  // the name's file, made up if unknown

    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    std::map<std::string, StartFile> start_;
    std::vector<FileOp> ops_;
    std::map<std::string, int> names_;  // name -> file, as the folder is now
    int next_file_ = 0;
    struct Open {
        int file = -1;  // -1: the folder itself
        std::size_t at = 0;
    };
    std::map<int, Open> fds_;
};

}  // namespace ardessa::reliability
