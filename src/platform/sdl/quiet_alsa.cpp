#include "platform/sdl/quiet_alsa.hpp"

#include <dlfcn.h>

namespace ardessa {
namespace {

// ALSA's own messages go straight to the terminal (eight lines on a machine
// with no sound card, which is no fault): the library SDL loads is given a
// handler that keeps them to itself. SDL says what failed anyway.
extern "C" void alsa_says_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA here; the handle stays open for SDL's use
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsa_says_nothing);
}

}  // namespace ardessa
