#include "platform/storage/data_folder.hpp"

#include <cerrno>
#include <cstring>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {
namespace fs = std::filesystem;
namespace {

// Whether `dir` or a folder above it is a link whose target is missing.
bool behind_dangling_link(FileSystem& files, fs::path dir) {
    for (dir = dir.lexically_normal(); !dir.empty(); dir = dir.parent_path()) {
        struct stat st {};
        if (files.lstat(path_text(dir).c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return resolve_path(files, dir).kind == ResolvedPath::Kind::Dangling;
        if (dir == dir.root_path() || !dir.has_relative_path()) break;
    }
    return false;
}

// mkdir -p through the seam; errno of the first failure.
bool make_folders(FileSystem& files, const fs::path& dir) {
    struct stat st {};
    if (files.stat(path_text(dir).c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT) return false;
    const fs::path parent = dir.lexically_normal().parent_path();
    if (!parent.empty() && parent != dir && !make_folders(files, parent)) return false;
    if (files.mkdir(path_text(dir).c_str(), 0700) == 0 || errno == EEXIST) return true;
    return false;
}

}  // namespace

DataFolder::DataFolder(State state, fs::path path, std::string why, int fd, bool cut_off)
    : state_(state), path_(std::move(path)), why_(std::move(why)), fd_(fd), cut_off_(cut_off) {}

DataFolder::DataFolder(DataFolder&& o) noexcept
    : state_(o.state_),
      path_(std::move(o.path_)),
      why_(std::move(o.why_)),
      fd_(o.fd_),
      folder_fd_(o.folder_fd_),
      cut_off_(o.cut_off_),
      fs_(o.fs_) {
    o.fd_ = -1;
    o.folder_fd_ = -1;
}

DataFolder::~DataFolder() {
    // Closing the file releases the lock. The file itself stays: removing it
    // would let a starting copy lock a new file while another holds the old.
    if (fd_ >= 0 && fs_) fs_->close(fd_);
    if (folder_fd_ >= 0 && fs_) fs_->close(folder_fd_);
}

DataFolder DataFolder::none(std::string why) { return DataFolder(State::Unavailable, {}, std::move(why)); }

DataFolder DataFolder::open(const fs::path& dir, FileSystem& files) {
    const auto unavailable = [&](const std::string& why) {
        return DataFolder(State::Unavailable, dir, why, -1, behind_dangling_link(files, dir));
    };
    if (!make_folders(files, dir)) return unavailable(std::string("it cannot be made: ") + std::strerror(errno));
    // The folder itself is locked, and the lock file in it too: the file is
    // what older copies of the game lock, the folder what holds when the
    // file cannot be used (a folder or a link in its place, a failing open).
    int folder_fd = files.open(path_text(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0 && files.flock(folder_fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        files.close(folder_fd);
        folder_fd = -1;
        if (e == EWOULDBLOCK) return DataFolder(State::Taken, dir, "another copy of Ardessa is using it");
    }
    const auto ours = [&](int fd, const std::string& lock_trouble) {
        if (fd < 0 && folder_fd < 0) return unavailable(lock_trouble);
        if (fd < 0)
            log_error("the lock file " + utf8_of_path(dir / kLockName) + " cannot be used (" + lock_trouble +
                      "); it is left as it is and the data folder itself is locked instead");
        DataFolder folder(State::Ours, dir, {}, fd);
        folder.folder_fd_ = folder_fd;
        folder.fs_ = &files;
        return folder;
    };
    const fs::path lock_path = dir / kLockName;
    // The lock file could be removed between our open and our lock; then we
    // would hold a lock nobody else sees. Lock, then check it is still there.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = files.open(path_text(lock_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return ours(-1, std::string("it cannot be written: ") + std::strerror(errno));
        if (files.flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            files.close(fd);
            if (e == EWOULDBLOCK) {
                if (folder_fd >= 0) files.close(folder_fd);
                return DataFolder(State::Taken, dir, "another copy of Ardessa is using it");
            }
            return ours(-1, std::string("it cannot be locked: ") + std::strerror(e));
        }
        struct stat held {}, now {};
        if (files.fstat(fd, &held) == 0 && files.lstat(path_text(lock_path).c_str(), &now) == 0 &&
            held.st_dev == now.st_dev && held.st_ino == now.st_ino)
            return ours(fd, {});
        files.close(fd);
    }
    return ours(-1, "it keeps changing");
}

}  // namespace ardessa
