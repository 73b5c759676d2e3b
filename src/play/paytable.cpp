#include "play/paytable.hpp"

#include <array>

namespace ardessa {
namespace {

// clang-format off
// Rows by spots 2 to 10, columns by hits 0 to 10; 0 means the pair does not pay.
constexpr std::array<std::array<int, 11>, 9> kTable = {{
    //0  1  2   3   4    5     6     7      8      9      10 hits
    {{0, 0, 15, 0,  0,   0,    0,    0,     0,     0,     0}},      // 2 spots
    {{0, 0, 2,  48, 0,   0,    0,    0,     0,     0,     0}},      // 3
    {{0, 0, 2,  5,  100, 0,    0,    0,     0,     0,     0}},      // 4
    {{0, 0, 0,  3,  13,  838,  0,    0,     0,     0,     0}},      // 5
    {{0, 0, 0,  3,  4,   75,   1660, 0,     0,     0,     0}},      // 6
    {{0, 0, 0,  1,  2,   22,   422,  7000,  0,     0,     0}},      // 7
    {{0, 0, 0,  0,  2,   13,   100,  1670,  10000, 0,     0}},      // 8
    {{0, 0, 0,  0,  1,   6,    44,   362,   4700,  10000, 0}},      // 9
    {{0, 0, 0,  0,  0,   5,    24,   146,   1000,  4500,  10000}},  // 10
}};
// clang-format on

bool in_table(int spots) { return spots >= kMinSpots && spots <= kMinSpots + static_cast<int>(kTable.size()) - 1; }

}  // namespace

std::optional<int> multiplier(int spots, int hits) {
    if (!in_table(spots) || hits < 0 || hits > spots) return std::nullopt;
    const int m = kTable[static_cast<std::size_t>(spots - kMinSpots)][static_cast<std::size_t>(hits)];
    if (m == 0) return std::nullopt;
    return m;
}

std::optional<int> lowest_paying_hits(int spots) {
    for (int h = 0; h <= spots; ++h)
        if (multiplier(spots, h)) return h;
    return std::nullopt;
}

SettleSound settle_sound(int spots, int hits) {
    if (!multiplier(spots, hits)) return SettleSound::Lose;
    // The top prize of six spots and more, and nine of ten, earn the fanfare.
    const bool jackpot = (spots >= 6 && hits == spots) || (spots == 10 && hits >= 9);
    return jackpot ? SettleSound::WinJackpot : SettleSound::Win;
}

std::string_view sound_name(SettleSound sound) {
    switch (sound) {
        case SettleSound::Win:
            return "Win";
        case SettleSound::WinJackpot:
            return "WinJackpot";
        default:
            return "Lose";
    }
}

}  // namespace ardessa
