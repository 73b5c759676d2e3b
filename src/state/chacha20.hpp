// The stream cipher ChaCha20 as its designer first defined it (a 256-bit
// key, a 64-bit block counter and a 64-bit nonce), used as the game's source
// of random bytes: its keystream, read in order, byte for byte the same as
// any other implementation's (checked against the published test vectors and
// a well-kept library). A stream runs 2^64 blocks of 64 bytes before its
// counter would wrap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ardessa {

class ChaCha20 {
public:
    using Key = std::array<std::uint32_t, 8>;  // the key's 32 bytes as little-endian words
    using Block = std::array<std::uint32_t, 16>;

    // How the buffer is filled: the same keystream either way. Wide computes
    // eight blocks at once with 256-bit vectors, on an x86-64 processor that
    // has them (asked at run time); Portable four, on any.
    enum class Refill { Portable, Wide };
    static Refill fastest_refill();

    // The keystream of `key` and `nonce` from block `counter` on.
    ChaCha20(const Key& key, std::uint64_t nonce, std::uint64_t counter = 0, Refill refill = fastest_refill());

    // The next byte of the keystream.
    std::uint8_t byte() {
        if (at_ == kBufferBytes) refill();
        return buffer_[at_++];
    }
    // The bytes buffered and not handed out yet (refilled first when none
    // are left), for a caller that reads many in a loop of its own: it then
    // skips as many as it used, and the stream goes on after them.
    const std::uint8_t* buffered(std::size_t& count) {
        if (at_ == kBufferBytes) refill();
        count = kBufferBytes - at_;
        return buffer_.data() + at_;
    }
    void skip(std::size_t used) { at_ += used; }
    // The next eight bytes, as a little-endian word.
    std::uint64_t word();

    // One block of keystream as words, computed on its own: what the
    // buffered stream must agree with.
    static Block block(const Key& key, std::uint64_t counter, std::uint64_t nonce);

private:
    static constexpr std::size_t kBlocksAtOnce = 8;  // one refill: two of four lanes, or one of eight
    static constexpr std::size_t kBufferBytes = 64 * kBlocksAtOnce;

    void refill();

    Key key_;
    std::uint64_t nonce_;
    std::uint64_t counter_;  // the next block to compute
    Refill refill_;
    alignas(32) std::array<std::uint8_t, kBufferBytes> buffer_{};
    std::size_t at_ = kBufferBytes;  // the next byte of buffer_ to hand out
};

}  // namespace ardessa
