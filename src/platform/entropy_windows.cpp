// The system's entropy on Windows: its preferred random generator.
#include <windows.h>
// after windows.h, whose types it uses
#include <bcrypt.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/entropy.hpp"

namespace ardessa {

bool read_seed_bytes(std::span<std::uint8_t> out, std::string* why) {
    const NTSTATUS status =
        ::BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (BCRYPT_SUCCESS(status)) return true;
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (why) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(status));
        *why = std::string("BCryptGenRandom: status ") + code;
    }
    return false;
}

}  // namespace ardessa
