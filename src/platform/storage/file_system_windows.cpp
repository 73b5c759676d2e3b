// The file layer on Windows: the seam's POSIX-shaped calls made with the
// system's own. The C runtime's are not enough: its rename fails onto a file
// that exists (every save after the first would fail), it has no durable
// rename, no lock and no way to flush a folder. Files are opened shared for
// reading, writing and deleting, so that a file another copy holds open can
// still be renamed over, as on POSIX. Paths come in UTF-8.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/storage/file_system.hpp"

namespace ardessa {
namespace {

std::wstring wide(const char* utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return {};
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
    w.resize(static_cast<std::size_t>(n - 1));
    return w;
}

// The system's error as the errno the callers know, so that they give the
// messages they give everywhere.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DELETE_PENDING:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_LOCK_VIOLATION:
        case ERROR_IO_PENDING:
            return EWOULDBLOCK;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_INVALID_NAME:
            return ENAMETOOLONG;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOSYS;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

int fail() {
    errno = errno_of(::GetLastError());
    return -1;
}

HANDLE handle_of(int fd) {
    const intptr_t h = ::_get_osfhandle(fd);
    return h == -1 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
}

mode_t mode_of(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return S_IFDIR | 0700;
    return S_IFREG | ((attributes & FILE_ATTRIBUTE_READONLY) ? 0400 : 0600);
}

// What POSIX keeps in st_dev and st_ino: the volume and the file's index on
// it (folded into the C runtime's narrower field).
void fill_stat(const BY_HANDLE_FILE_INFORMATION& info, struct stat* st) {
    *st = {};
    st->st_mode = static_cast<decltype(st->st_mode)>(mode_of(info.dwFileAttributes));
    st->st_nlink = static_cast<decltype(st->st_nlink)>(info.nNumberOfLinks);
    st->st_dev = static_cast<decltype(st->st_dev)>(info.dwVolumeSerialNumber);
    const std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    st->st_ino = static_cast<decltype(st->st_ino)>(index ^ (index >> 16) ^ (index >> 32) ^ (index >> 48));
    st->st_size = static_cast<decltype(st->st_size)>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    st->st_mtime = static_cast<time_t>(
        ((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime) /
         10000000ULL) -
        11644473600ULL);
}

// Opens with the sharing POSIX has; O_NOFOLLOW refuses a link at the end.
HANDLE open_handle(const char* path, int flags, DWORD creation) {
    DWORD access = 0;
    switch (flags & (O_RDONLY | O_WRONLY | O_RDWR)) {
        case O_WRONLY:
            access = GENERIC_WRITE;
            break;
        case O_RDWR:
            access = GENERIC_READ | GENERIC_WRITE;
            break;
        default:
            access = GENERIC_READ;
            break;
    }
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (flags & O_DIRECTORY) attributes |= FILE_FLAG_BACKUP_SEMANTICS;  // what lets a folder be opened
    if (flags & O_NOFOLLOW) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, (flags & O_CLOEXEC) ? FALSE : TRUE};
    HANDLE h = ::CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                             creation, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) return h;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(h, &info)) {
        const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        DWORD refused = 0;
        if ((flags & O_NOFOLLOW) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            refused = ERROR_CANT_RESOLVE_FILENAME;
        if ((flags & O_DIRECTORY) && !folder) refused = ERROR_DIRECTORY;
        if (!(flags & O_DIRECTORY) && folder) refused = ERROR_ACCESS_DENIED;
        if (refused != 0) {
            ::CloseHandle(h);
            ::SetLastError(refused);
            return INVALID_HANDLE_VALUE;
        }
    }
    return h;
}

int fd_of(HANDLE h, int flags) {
    const int fd =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(h), (flags & (O_WRONLY | O_RDWR | O_APPEND)) | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

class WindowsFileSystem final : public FileSystem {
public:
    int open(const char* path, int flags, mode_t) override {
        DWORD creation = OPEN_EXISTING;
        if ((flags & O_CREAT) && (flags & O_EXCL))
            creation = CREATE_NEW;
        else if ((flags & O_CREAT) && (flags & O_TRUNC))
            creation = CREATE_ALWAYS;
        else if (flags & O_CREAT)
            creation = OPEN_ALWAYS;
        else if (flags & O_TRUNC)
            creation = TRUNCATE_EXISTING;
        HANDLE h = open_handle(path, flags, creation);
        if (h == INVALID_HANDLE_VALUE) return fail();
        if (flags & O_APPEND) ::SetFilePointer(h, 0, nullptr, FILE_END);
        return fd_of(h, flags);
    }
    ssize_t read(int fd, void* buf, std::size_t n) override {
        DWORD got = 0;
        const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
        if (!::ReadFile(handle_of(fd), buf, ask, &got, nullptr)) {
            if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF) return 0;
            return fail();
        }
        return static_cast<ssize_t>(got);
    }
    ssize_t write(int fd, const void* buf, std::size_t n) override {
        DWORD put = 0;
        const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
        if (!::WriteFile(handle_of(fd), buf, ask, &put, nullptr)) return fail();
        return static_cast<ssize_t>(put);
    }
    int fsync(int fd) override {
        HANDLE h = handle_of(fd);
        BY_HANDLE_FILE_INFORMATION info{};
        // A folder's entries are written through NTFS's journal, and the
        // renames are asked to be written through: a folder needs no flush.
        if (::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
        return ::FlushFileBuffers(h) ? 0 : fail();
    }
    int close(int fd) override { return ::_close(fd); }
    int fstat(int fd, struct stat* st) override {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(handle_of(fd), &info)) return fail();
        fill_stat(info, st);
        return 0;
    }
    int fchmod(int, mode_t) override { return 0; }  // the profile's folder is the player's alone already
    int stat(const char* path, struct stat* st) override { return stat_of(path, st, 0); }
    int lstat(const char* path, struct stat* st) override { return stat_of(path, st, O_NOFOLLOW); }
    ssize_t readlink(const char*, char*, std::size_t) override {
        errno = EINVAL;  // links are followed by the system's own calls
        return -1;
    }
    int rename(const char* from, const char* to) override {
        return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : fail();
    }
    int link(const char* from, const char* to) override {
        return ::CreateHardLinkW(wide(to).c_str(), wide(from).c_str(), nullptr) ? 0 : fail();
    }
    int unlink(const char* path) override { return ::DeleteFileW(wide(path).c_str()) ? 0 : fail(); }
    int mkdir(const char* path, mode_t) override {
        return ::CreateDirectoryW(wide(path).c_str(), nullptr) ? 0 : fail();
    }
    int mkostemp(char* path_template, int flags) override {
        const std::size_t len = std::strlen(path_template);
        if (len < 6 || std::strcmp(path_template + len - 6, "XXXXXX") != 0) {
            errno = EINVAL;
            return -1;
        }
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::uint64_t v = (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64();
        for (int attempt = 0; attempt < 100; ++attempt) {
            LARGE_INTEGER now{};
            ::QueryPerformanceCounter(&now);
            v = v * 6364136223846793005ULL + static_cast<std::uint64_t>(now.QuadPart) + 1442695040888963407ULL;
            std::uint64_t r = v;
            for (std::size_t i = len - 6; i < len; ++i, r >>= 6) path_template[i] = kLetters[r % 62];
            HANDLE h = open_handle(path_template, O_RDWR | flags, CREATE_NEW);
            if (h != INVALID_HANDLE_VALUE) return fd_of(h, O_RDWR);
            if (::GetLastError() != ERROR_FILE_EXISTS) return fail();
        }
        errno = EEXIST;
        return -1;
    }
    int flock(int fd, int operation) override {
        HANDLE h = handle_of(fd);
        OVERLAPPED at{};
        if (operation & LOCK_UN) return ::UnlockFileEx(h, 0, 1, 0, &at) ? 0 : fail();
        DWORD how = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
        if (operation & LOCK_NB) how |= LOCKFILE_FAIL_IMMEDIATELY;
        // The first byte, past the end of the empty lock file: nobody reads it.
        return ::LockFileEx(h, how, 0, 1, 0, &at) ? 0 : fail();
    }

private:
    int stat_of(const char* path, struct stat* st, int nofollow) {
        HANDLE h = ::CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | (nofollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
        if (h == INVALID_HANDLE_VALUE) return fail();
        BY_HANDLE_FILE_INFORMATION info{};
        const bool ok = ::GetFileInformationByHandle(h, &info);
        const DWORD error = ::GetLastError();
        ::CloseHandle(h);
        if (!ok) {
            errno = errno_of(error);
            return -1;
        }
        fill_stat(info, st);
        return 0;
    }
};

}  // namespace

FileSystem& posix_file_system() {
    static WindowsFileSystem fs;
    return fs;
}

}  // namespace ardessa
