#include "platform/entropy.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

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
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t part = std::min<std::size_t>(out.size() - done, 256);  // getentropy's most at once
        if (getentropy(out.data() + done, part) != 0) break;
        done += part;
    }
    if (done == out.size()) return true;

    log_error(std::string("the system's entropy could not be read (") + std::strerror(errno) +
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
