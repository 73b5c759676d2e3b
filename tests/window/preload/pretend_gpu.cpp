// Preloaded into the game by a window test: the GL check's child finds a
// graphics card of its own making (GL_RENDERER "Ardessa's pretend card")
// wherever GL is, so that the window's change to the accelerated renderer
// can be seen on a machine without a card. Only the check asks SDL for
// glGetString; SDL's own renderers reach GL without this.
#include <dlfcn.h>

#include <cstring>

namespace {

constexpr unsigned kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned);
GetString real_get_string = nullptr;

const unsigned char* pretend_get_string(unsigned name) {
    if (name == kGlRenderer) return reinterpret_cast<const unsigned char*>("Ardessa's pretend card");
    return real_get_string ? real_get_string(name) : nullptr;
}

}  // namespace

extern "C" void* SDL_GL_GetProcAddress(const char* proc) {
    using Lookup = void* (*)(const char*);
    static const Lookup real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
    void* found = real ? real(proc) : nullptr;
    if (!proc || std::strcmp(proc, "glGetString") != 0 || !found) return found;
    real_get_string = reinterpret_cast<GetString>(found);
    return reinterpret_cast<void*>(&pretend_get_string);
}
