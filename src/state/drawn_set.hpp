// The numbers drawn so far in this draw, as a set beside the drawn list:
// whether a number came up before is one look-up rather than a scan of the
// list. A byte per number, so that the draw reads and writes it with one
// load and one store. The draw writes both and every reset of the list
// clears both (clear_drawn in play/draw.hpp); never saved.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/vector_code.hpp"
#include "state/keno_numbers.hpp"

namespace ardessa {

class DrawnSet {
public:
    // For a number from 1 to kNumbers.
    bool has(int p) const { return up_[index(p)] != 0; }
    void add(int p) { up_[index(p)] = 1; }
    void clear() { clear_plainly(up_.data(), up_.size()); }
    bool empty() const {
        std::uint8_t any = 0;
        for (const std::uint8_t b : up_) any |= b;
        return any == 0;
    }

    // The bytes, 1 for a number drawn and 0 for one not (slot 0 and the
    // slots past kNumbers are 0), for the draw's own loop.
    std::uint8_t* bytes() { return up_.data(); }

    friend bool operator==(const DrawnSet&, const DrawnSet&) = default;

private:
    static std::size_t index(int p) { return static_cast<std::size_t>(p); }

    // 0 to kNumbers, in whole 16-byte vectors.
    alignas(16) std::array<std::uint8_t, (kNumbers + 16) / 16 * 16> up_{};
};

}  // namespace ardessa
