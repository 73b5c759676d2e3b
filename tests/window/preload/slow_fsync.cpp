// Preloaded into the game by a window test: every fsync takes
// ARDESSA_SLOW_FSYNC_MS milliseconds longer, so that a save is still being
// written when the test closes the window.
#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    const char* ms = std::getenv("ARDESSA_SLOW_FSYNC_MS");
    const long wait = ms ? std::atol(ms) : 0;
    if (wait > 0) {
        timespec t{wait / 1000, (wait % 1000) * 1000000L};
        while (nanosleep(&t, &t) != 0) {
        }
    }
    return real ? real(fd) : -1;
}
