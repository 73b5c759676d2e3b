// The real file calls, in the page's memory file system, each change that
// must last (a file flushed, renamed, linked or removed, a folder made)
// also handed to the page to copy to the browser's storage (IndexedDB). A
// write group's calls come within one frame, and the page makes one copy
// of them after it: a save is kept without waiting for the page to close.
#pragma once

#include "platform/storage/file_system.hpp"

namespace ardessa {

class PersistingFileSystem final : public ForwardingFileSystem {
public:
    explicit PersistingFileSystem(FileSystem& real = posix_file_system()) : ForwardingFileSystem(real) {}

    int fsync(int fd) override { return changed(ForwardingFileSystem::fsync(fd)); }
    int rename(const char* from, const char* to) override { return changed(ForwardingFileSystem::rename(from, to)); }
    int link(const char* from, const char* to) override { return changed(ForwardingFileSystem::link(from, to)); }
    int unlink(const char* path) override { return changed(ForwardingFileSystem::unlink(path)); }
    int mkdir(const char* path, mode_t mode) override { return changed(ForwardingFileSystem::mkdir(path, mode)); }

    // Changes handed to the page so far.
    long long changes() const { return changes_; }

private:
    int changed(int result);

    long long changes_ = 0;
};

}  // namespace ardessa
