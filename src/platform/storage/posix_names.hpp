// The names the file layer's callers use, the same on every system: POSIX's
// own, and on Windows the same names for what its file layer
// (file_system_windows.cpp) gives them. The one place where the systems'
// headers differ; the callers never ask which system they are on.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <process.h>

// Flags of FileSystem::open that the C runtime has no use for: the file
// layer reads them itself.
#define O_CLOEXEC _O_NOINHERIT
#define O_NOFOLLOW 0x10000
#define O_DIRECTORY 0x20000
#define O_NONBLOCK 0x40000
// FileSystem::flock's operations.
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
#ifndef S_IFLNK
#define S_IFLNK 0xA000
#endif
#ifndef S_ISLNK
#define S_ISLNK(m) (((m)&S_IFMT) == S_IFLNK)
#endif

namespace ardessa {
// A data folder under the player's own profile has one owner: the player.
inline int getuid() { return 0; }
inline int getpid() { return ::_getpid(); }
// A path as the file layer takes it: UTF-8 (the layer makes it wide again).
inline std::string path_text(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}
}  // namespace ardessa
#else
#include <sys/file.h>
#include <unistd.h>

namespace ardessa {
using ::getpid;
using ::getuid;

// A path as the file layer takes it: the system's own bytes.
inline const std::string& path_text(const std::filesystem::path& p) { return p.native(); }
}  // namespace ardessa
#endif
