// File calls that fail on demand: the real calls, except where a rule says
// otherwise. Rules name a call and a fault (an errno, a short or empty
// write, a wait for the test to let it go) and how many calls they hit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/file_system.hpp"

namespace ardessa::test {

enum class Call { Open, Write, Fsync, FsyncFolder, Close, Rename, Link, Unlink, Mkstemp, Mkdir, Read, Flock };

class FaultyFileSystem final : public FileSystem {
public:
    struct Rule {
        Call call;
        int error = 0;          // errno to fail with; 0 for none
        std::size_t short_to = 0;  // Write: accept at most this many bytes a call (0: all)
        bool empty = false;     // Write: accept nothing (returns 0)
        bool hold = false;      // wait until release() before making the call
        int skip = 0;           // let this many matching calls through first
        int times = -1;         // hit this many calls, -1 for every one
        // Only calls on a path holding this text (a rename's or a link's
        // target, a temporary file's template); empty for any call.
        std::string path = {};
    };

    void add(Rule rule);
    void clear();
    // Lets held calls go on (and later ones pass without waiting).
    void release();
    // Waits until a call is being held, kHoldBound at most; false if none
    // came (and later calls are then let through). A held call waits as
    // long for release(), then goes on and fails the test.
    [[nodiscard]] bool wait_held();
    static constexpr std::chrono::seconds kHoldBound{60};
    // How many calls of that kind were made, faults included.
    int count(Call call) const;

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buf, std::size_t n) override;
    ssize_t write(int fd, const void* buf, std::size_t n) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat* st) override;
    int fchmod(int fd, mode_t mode) override;
    int stat(const char* path, struct stat* st) override;
    int lstat(const char* path, struct stat* st) override;
    ssize_t readlink(const char* path, char* buf, std::size_t n) override;
    int rename(const char* from, const char* to) override;
    int link(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int mkdir(const char* path, mode_t mode) override;
    int mkostemp(char* path_template, int flags) override;
    int flock(int fd, int operation) override;

private:
    // The rule that hits this call, if any (counted), after any hold.
    std::optional<Rule> hit(Call call, const char* path = nullptr);

    FileSystem& real_ = posix_file_system();
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Rule> rules_;
    std::vector<int> counts_ = std::vector<int>(12, 0);
    std::set<int> folders_;  // fds opened on folders: their fsync is a folder flush
    bool released_ = false;
    int holding_ = 0;
};

}  // namespace ardessa::test
