// Seed material from the system's entropy (the kernel's random source; the
// browser's crypto.getRandomValues in the page).
#pragma once

#include <cstdint>
#include <span>

namespace ardessa {

// Fills `out` from the system's entropy: true. When the system cannot give
// any, says so in the log and fills it from the clocks instead, which still
// varies from launch to launch but can be guessed: false.
bool read_seed_bytes(std::span<std::uint8_t> out);

}  // namespace ardessa
