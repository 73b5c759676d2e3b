// Preloaded into the game or the simulator by a test: a system that gives no
// random source. getentropy and getrandom fail as on a kernel without the
// call (or under a sandbox that forbids it), and /dev/urandom and /dev/random
// cannot be opened, as in a sandbox without /dev. Every other file opens.
// With ARDESSA_NO_ENTROPY=getentropy only the calls fail: the devices open.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool is_random_device(const char* path) {
    static const bool devices_open = [] {
        const char* only = std::getenv("ARDESSA_NO_ENTROPY");
        return only && std::strcmp(only, "getentropy") == 0;
    }();
    return !devices_open && path && (std::strcmp(path, "/dev/urandom") == 0 || std::strcmp(path, "/dev/random") == 0);
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The mode argument exists only when the flags create a file.
mode_t mode_of(int flags, va_list args) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int refused() {
    errno = ENOENT;
    return -1;
}

}  // namespace

extern "C" {

int getentropy(void*, std::size_t) {
    errno = ENOSYS;
    return -1;
}

ssize_t getrandom(void*, std::size_t, unsigned int) {
    errno = ENOSYS;
    return -1;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (is_random_device(path)) return refused();
    static const auto next = real<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (is_random_device(path)) return refused();
    static const auto next = real<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (is_random_device(path)) return refused();
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (is_random_device(path)) return refused();
    static const auto next = real<int (*)(int, const char*, int, ...)>("openat64");
    return next(dir, path, flags, mode);
}

std::FILE* fopen(const char* path, const char* how) {
    if (is_random_device(path)) {
        errno = ENOENT;
        return nullptr;
    }
    static const auto next = real<std::FILE* (*)(const char*, const char*)>("fopen");
    return next(path, how);
}

std::FILE* fopen64(const char* path, const char* how) {
    if (is_random_device(path)) {
        errno = ENOENT;
        return nullptr;
    }
    static const auto next = real<std::FILE* (*)(const char*, const char*)>("fopen64");
    return next(path, how);
}

}  // extern "C"
