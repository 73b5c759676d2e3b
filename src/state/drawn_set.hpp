// The numbers drawn so far in this draw, as a set of bits beside the drawn
// list: whether a number came up before is one bit test rather than a scan
// of the list. The draw writes both and every reset of the list clears both
// (clear_drawn in play/draw.hpp); never saved.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/keno_numbers.hpp"

namespace ardessa {

class DrawnSet {
public:
    // For a number from 1 to kNumbers.
    bool has(int p) const { return (words_[word_of(p)] >> bit_of(p) & 1) != 0; }
    void add(int p) { words_[word_of(p)] |= std::uint64_t{1} << bit_of(p); }
    void clear() { words_ = {}; }
    bool empty() const { return (words_[0] | words_[1]) == 0; }

    friend bool operator==(const DrawnSet&, const DrawnSet&) = default;

private:
    static_assert(kNumbers < 128, "two words hold the numbers 1 to kNumbers");
    static std::size_t word_of(int p) { return static_cast<std::size_t>(p) >> 6; }
    static unsigned bit_of(int p) { return static_cast<unsigned>(p) & 63; }

    std::array<std::uint64_t, 2> words_{};
};

}  // namespace ardessa
