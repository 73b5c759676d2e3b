// Seed material from the system's random source: the kernel's on Linux
// (getentropy, else /dev/urandom), the browser's crypto.getRandomValues in
// the page. What differs by system is this one function, in a file of its
// own per system.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ardessa {

// Fills `out` from the system's random source: true. False when the system
// gives none (a sandbox that forbids it, an old kernel with no /dev): `out`
// is then zeros, and `why` (when given) says what was tried and what failed.
// Nothing stands in for it: a seed that can be guessed is no seed.
bool read_seed_bytes(std::span<std::uint8_t> out, std::string* why = nullptr);

}  // namespace ardessa
