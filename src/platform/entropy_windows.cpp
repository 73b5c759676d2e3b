// The system's entropy on Windows: its preferred random generator.
#include <windows.h>
// after windows.h, whose types it uses
#include <bcrypt.h>

#include <chrono>
#include <string>

#include "platform/entropy.hpp"
#include "platform/log.hpp"

namespace ardessa {
namespace {

// The finaliser of SplitMix64: spreads every input bit over the output.
std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

bool read_seed_bytes(std::span<std::uint8_t> out) {
    const NTSTATUS status =
        ::BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (BCRYPT_SUCCESS(status)) return true;

    log_error("the system's entropy could not be read (status " + std::to_string(static_cast<long>(status)) +
              "): the draws are seeded from the clocks, which can be guessed");
    std::uint64_t z = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      mix(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 8 == 0) z = mix(z);
        out[i] = static_cast<std::uint8_t>(z >> (8 * (i % 8)));
    }
    return false;
}

}  // namespace ardessa
