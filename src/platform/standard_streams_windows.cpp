// Standard streams on Windows: the C runtime would write "\r\n" for every
// "\n" (a dump of 20,000 bytes would come out 20,274) unless told they are
// binary; a windowed program has no console, so one started from a console
// is given that one for what it prints (--help, --version, --history) and
// for its Ctrl+C.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/standard_streams.hpp"

namespace ardessa {
namespace {

// Whether the stream already leads somewhere (a file, a pipe, a console).
bool connected(DWORD which) {
    HANDLE h = ::GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void use_standard_streams() {
    const bool out = connected(STD_OUTPUT_HANDLE), err = connected(STD_ERROR_HANDLE);
    // Joined even when both streams lead elsewhere: the console's Ctrl+C and
    // Ctrl+Break then reach the game too (termination_windows.cpp).
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out) (void)std::freopen("CONOUT$", "w", stdout);
        if (!err) (void)std::freopen("CONOUT$", "w", stderr);
    }
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// Windows has no signal for it: the write simply fails.
void ignore_closed_pipes() {}

}  // namespace ardessa
