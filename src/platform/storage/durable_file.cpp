#include "platform/storage/durable_file.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/utf8_path.hpp"

namespace ardessa {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

std::string errno_text(int e) { return std::strerror(e); }

fs::path folder_of(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

// Writes all of `data`; a write that makes no progress counts as a failure,
// so a device that accepts nothing cannot hang the writer.
bool write_all(FileSystem& files, int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    int stalls = 0;
    while (left > 0) {
        const ssize_t n = files.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            if (++stalls < 3) continue;
            errno = EIO;
            return false;
        }
        stalls = 0;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool failed(std::string& error, const std::string& what, int e) {
    error = what + ": " + errno_text(e);
    return false;
}

}  // namespace

ResolvedPath resolve_path(FileSystem& files, const fs::path& path) {
    ResolvedPath r;
    fs::path at = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (files.lstat(path_text(at).c_str(), &st) != 0) {
            const int e = errno;
            if (e == ENOENT && hops == 0) {
                r.kind = ResolvedPath::Kind::Missing;
                r.real = at;
            } else if (e == ENOENT) {
                r.kind = ResolvedPath::Kind::Dangling;
                r.why = "it is a link to " + utf8_of_path(at) + ", which does not exist";
            } else {
                r.kind = ResolvedPath::Kind::Unresolvable;
                r.why = errno_text(e);
            }
            return r;
        }
        if (S_ISREG(st.st_mode)) {
            r.kind = ResolvedPath::Kind::File;
            r.real = at;
            return r;
        }
        if (!S_ISLNK(st.st_mode)) {
            r.kind = ResolvedPath::Kind::NotAFile;
            r.why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
            return r;
        }
        if (hops >= kMaxLinks) {
            r.kind = ResolvedPath::Kind::Unresolvable;
            r.why = errno_text(ELOOP);
            return r;
        }
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = files.readlink(path_text(at).c_str(), buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) {
            r.kind = ResolvedPath::Kind::Unresolvable;
            r.why = n < 0 ? errno_text(errno) : "a link that keeps changing";
            return r;
        }
        const fs::path target = path_of_utf8(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        at = target.is_absolute() ? target : folder_of(at) / target;
    }
}

std::string temp_prefix(const fs::path& real) { return utf8_of_path(real.filename()) + ".tmp-"; }

bool sync_folder(FileSystem& files, const fs::path& dir, std::string& error) {
    const int dfd = files.open(path_text(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return failed(error, "opening its folder", errno);
    const bool synced = files.fsync(dfd) == 0;
    const int e = errno;
    files.close(dfd);
    if (!synced) return failed(error, "flushing its folder", e);
    return true;
}

bool replace_file(FileSystem& files, const fs::path& real, std::string_view text, mode_t mode, std::string& error) {
    const fs::path dir = folder_of(real);
    std::string tmpl = path_text(dir / path_of_utf8(temp_prefix(real) + "XXXXXX"));
    const int fd = files.mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return failed(error, "creating a temporary file in " + utf8_of_path(dir), errno);
    const auto give_up = [&](const std::string& what, int e) {
        files.unlink(tmpl.c_str());
        return failed(error, what, e);
    };
    // mkostemp makes the file private; it takes the mode of the file it replaces.
    files.fchmod(fd, mode);
    if (!write_all(files, fd, text) || files.fsync(fd) != 0) {
        const int e = errno;
        files.close(fd);
        return give_up("writing " + utf8_of_path(path_of_utf8(tmpl).filename()), e);
    }
    if (files.close(fd) != 0) return give_up("closing " + utf8_of_path(path_of_utf8(tmpl).filename()), errno);
    if (files.rename(tmpl.c_str(), path_text(real).c_str()) != 0) return give_up("replacing the file", errno);
    return sync_folder(files, dir, error);
}

int remove_leftover_temps(FileSystem& files, const fs::path& real) {
    const std::string prefix = temp_prefix(real);
    const std::string old_name = utf8_of_path(real.filename()) + ".tmp";  // the single name of earlier versions
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_of(real), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8_of_path(it->path().filename());
        const bool ours = name == old_name || (name.size() == prefix.size() + 6 && name.starts_with(prefix));
        if (!ours) continue;
        struct stat st {};
        if (files.lstat(path_text(it->path()).c_str(), &st) != 0 || st.st_uid != getuid()) continue;
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;  // unlink never follows a link
        if (files.unlink(path_text(it->path()).c_str()) == 0) ++removed;
    }
    return removed;
}

fs::path aside_name(FileSystem& files, const fs::path& real, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = utf8_of_path(real.filename()) + "." + std::string(tag) + "-" + stamp;
    for (int n = 1; n < 10000; ++n) {
        const fs::path p = folder_of(real) / path_of_utf8(n == 1 ? base : base + "-" + std::to_string(n));
        struct stat st {};
        if (files.lstat(path_text(p).c_str(), &st) != 0 && errno == ENOENT) return p;
    }
    return folder_of(real) / path_of_utf8(base + "-" + std::to_string(getpid()));
}

bool keep_copy_aside(FileSystem& files, const fs::path& real, const fs::path& aside, std::string& error) {
    if (files.link(path_text(real).c_str(), path_text(aside).c_str()) == 0)
        return sync_folder(files, folder_of(aside), error);
    if (errno == EEXIST) return failed(error, "keeping a copy as " + utf8_of_path(aside.filename()), EEXIST);
    // No hard links here (some removable drives): copy it.
    const int in = files.open(path_text(real).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failed(error, "reading it to keep a copy", errno);
    const int out = files.open(path_text(aside).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int e = errno;
        files.close(in);
        return failed(error, "creating " + utf8_of_path(aside.filename()), e);
    }
    std::vector<char> buf(1 << 16);
    bool ok = true;
    int e = 0;
    for (;;) {
        const ssize_t n = files.read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) ok = false, e = errno;
            break;
        }
        if (!write_all(files, out, std::string_view(buf.data(), static_cast<std::size_t>(n)))) {
            ok = false, e = errno;
            break;
        }
    }
    if (ok && files.fsync(out) != 0) ok = false, e = errno;
    files.close(in);
    if (files.close(out) != 0 && ok) ok = false, e = errno;
    if (!ok) {
        files.unlink(path_text(aside).c_str());
        return failed(error, "copying it to " + utf8_of_path(aside.filename()), e);
    }
    return sync_folder(files, folder_of(aside), error);
}

bool move_aside(FileSystem& files, const fs::path& real, const fs::path& aside, std::string& error) {
    // A link, then the old name removed: the file is never anywhere but at
    // one of its two names, and an existing file at `aside` is never hit.
    if (files.link(path_text(real).c_str(), path_text(aside).c_str()) == 0) {
        if (files.unlink(path_text(real).c_str()) != 0)
            return failed(error, "removing it after keeping it aside", errno);
        return sync_folder(files, folder_of(real), error);
    }
    if (errno == EEXIST) return failed(error, "moving it to " + utf8_of_path(aside.filename()), EEXIST);
    struct stat st {};
    if (files.lstat(path_text(aside).c_str(), &st) == 0)
        return failed(error, "moving it to " + utf8_of_path(aside.filename()), EEXIST);
    if (files.rename(path_text(real).c_str(), path_text(aside).c_str()) != 0)
        return failed(error, "moving it to " + utf8_of_path(aside.filename()), errno);
    return sync_folder(files, folder_of(real), error);
}

}  // namespace ardessa
