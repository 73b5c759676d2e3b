// What the game's generator starts from: a ChaCha20 key and the stream
// (nonce) under it, the whole of the generator's state besides its place in
// the stream, which starts at the first block.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "state/chacha20.hpp"

namespace ardessa {

struct RngSeed {
    ChaCha20::Key key{};
    std::uint64_t stream = 0;

    // The seed of a replayable run (`--seed N`): the key is N's eight bytes,
    // little-endian, followed by 24 zero bytes, on stream 0. Anyone with a
    // ChaCha20 can rebuild every draw of the run from N alone.
    static RngSeed of_number(std::uint64_t n) {
        RngSeed s;
        s.key[0] = static_cast<std::uint32_t>(n);
        s.key[1] = static_cast<std::uint32_t>(n >> 32);
        return s;
    }

    // Every bit of the state from 40 bytes: the key's 32, then the stream's 8,
    // each little-endian.
    static constexpr std::size_t kBytes = 40;
    static RngSeed of_bytes(std::span<const std::uint8_t, kBytes> bytes) {
        RngSeed s;
        const auto word = [&](std::size_t at, int count) {
            std::uint64_t w = 0;
            for (int i = 0; i < count; ++i) w |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
            return w;
        };
        for (std::size_t i = 0; i < s.key.size(); ++i) s.key[i] = static_cast<std::uint32_t>(word(4 * i, 4));
        s.stream = word(32, 8);
        return s;
    }

    friend bool operator==(const RngSeed&, const RngSeed&) = default;
};

}  // namespace ardessa
