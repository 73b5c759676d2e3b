// The paytable: what a game pays for a count of spots marked and hits, and
// which sound greets the result. Settlement pays from it and the panel lists
// it, so both always agree.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ardessa {

inline constexpr int kMinSpots = 2;

// clang-format off
// Rows by spots 2 to 10, columns by hits 0 to 10; 0 means the pair does not pay.
// Here in the header so that settlement, which the simulator runs billions
// of times, looks it up inline.
inline constexpr std::array<std::array<int, 11>, 9> kPaytable = {{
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

// The multiplier of the bet for (spots, hits); nullopt when the pair pays nothing.
constexpr std::optional<int> multiplier(int spots, int hits) {
    if (spots < kMinSpots || spots >= kMinSpots + static_cast<int>(kPaytable.size()) || hits < 0 || hits > spots)
        return std::nullopt;
    const int m = kPaytable[static_cast<std::size_t>(spots - kMinSpots)][static_cast<std::size_t>(hits)];
    if (m == 0) return std::nullopt;
    return m;
}

// What (spots, hits) pays at `bet` credits: the bet times its multiplier,
// 0 when the pair pays nothing.
constexpr long long pays(int bet, int spots, int hits) {
    const std::optional<int> m = multiplier(spots, hits);
    return m ? static_cast<long long>(bet) * *m : 0;
}

// The stake of `cards` cards at `bet` credits each, in credits.
constexpr long long stake_credits(int bet, long long cards) { return static_cast<long long>(bet) * cards; }

// What the cards of a game pay together, in credits: each card's pay (its
// `paid`), summed.
template <class Cards>
constexpr long long cards_pay(const Cards& cards) {
    long long total = 0;
    for (const auto& c : cards) total += c.paid;
    return total;
}

// The smallest count of hits that pays for `spots` (2 to 10): every count from
// it up to `spots` pays. nullopt for a spot count the table does not hold.
std::optional<int> lowest_paying_hits(int spots);

// The jackpot: the top prize of six spots and more, and nine of ten. It
// earns the biggest show and its own fanfare, and stops autoplay.
constexpr bool is_jackpot(int spots, int hits) {
    return multiplier(spots, hits).has_value() && ((spots >= 6 && hits == spots) || (spots == 10 && hits >= 9));
}

// A win of this many times the bet or more is a big one: the banner's show,
// and autoplay stops.
inline constexpr long long kBigWinTimes = 100;
constexpr bool is_big_win(int bet, long long paid) { return bet > 0 && paid >= kBigWinTimes * bet; }

// A game that pays back no more than it staked (credits against credits):
// nothing was won, so it is not celebrated as a win.
constexpr bool returns_no_more_than_stake(long long paid, long long staked) { return paid <= staked; }

enum class SettleSound { Lose, Win, WinJackpot };

// The sound settlement plays for (spots, hits).
SettleSound settle_sound(int spots, int hits);
std::string_view sound_name(SettleSound sound);

}  // namespace ardessa
