#include "play/settlement.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

#include "play/draw.hpp"
#include "state/money.hpp"
#include "state/save_file.hpp"

namespace ardessa {
namespace {

using K = SaveKey;
constexpr SaveKey kSpotKeys[] = {K::ball2, K::ball3, K::ball4, K::ball5, K::ball6,
                                 K::ball7, K::ball8, K::ball9, K::ball10};
constexpr int kSpotCounts = static_cast<int>(std::size(kSpotKeys));

bool spots_in_table(int spots) { return spots >= kMinSpots && spots <= kMaxSpots; }

// The write groups, one per outcome and spot count.
struct KeyGroup {
    std::array<SaveKey, 13> keys{};
    std::size_t size = 0;

    constexpr void add(std::initializer_list<SaveKey> more) {
        for (SaveKey k : more) keys[size++] = k;
    }
    std::span<const SaveKey> view() const { return {keys.data(), size}; }
};

constexpr auto kWinGroups = [] {
    std::array<KeyGroup, kSpotCounts> out{};
    for (int i = 0; i < kSpotCounts; ++i) {
        KeyGroup& g = out[static_cast<std::size_t>(i)];
        g.add({K::credit, K::wins, K::bestwin, K::overall, kSpotKeys[i]});
        if (i + kMinSpots == 10)
            g.add({K::ball10games, K::ball10h4, K::ball10h5, K::ball10h6, K::ball10h7, K::ball10h8, K::ball10h9,
                   K::ball10h10});
    }
    return out;
}();

// Slot 0 of the losses: a spot count the table does not hold.
constexpr auto kLossGroups = [] {
    std::array<KeyGroup, kSpotCounts + 1> out{};
    out[0].add({K::losses, K::overall, K::zerohits});
    for (int i = 0; i < kSpotCounts; ++i) {
        KeyGroup& g = out[static_cast<std::size_t>(i + 1)];
        g.add({K::losses, K::overall, K::zerohits, kSpotKeys[i]});
        if (i + kMinSpots == 10) g.add({K::ball10h0, K::ball10h4, K::ball10games});
    }
    return out;
}();

// A card of `spots` marks and `h` hits at `bet` credits, paid into `paid`:
// the money and the statistics as a game of that card alone.
[[gnu::always_inline]] inline SettleOutcome settle_one(GameState& s, int spots, int h, long long& paid) {
    SettleOutcome out;
    const bool known = spots_in_table(spots);
    const long long stake = stake_cents(s);
    const std::optional<int> m = multiplier(spots, h);

    if (m) {
        out.win = true;
        out.sound = settle_sound(spots, h);
        paid = pays(s.bet, spots, h);
        const long long won = cents_of_credits(paid, s.denom2);
        s.credit = add_cents(s.credit, won);
        s.wins += 1;
        if (spots == 10) {
            s.ball10games += 1;
            if (double* c = s.ball10h(h)) *c += 1;
        }
        if (won > to_cents(s.bestwin)) s.bestwin = from_cents(won);
        s.overall = add_cents(s.overall, won - stake);
        double& spot = s.spot_result(spots);
        spot = add_cents(spot, won - stake);
        out.keys = kWinGroups[static_cast<std::size_t>(spots - kMinSpots)].view();
        return out;
    }

    out.sound = SettleSound::Lose;
    s.losses += 1;
    if (spots == 10) s.ball10games += 1;
    s.overall = add_cents(s.overall, -stake);
    if (known) {
        double& spot = s.spot_result(spots);
        spot = add_cents(spot, -stake);
    }
    if (h == 0) s.zerohits += 1;
    if (spots == 10) {
        if (h == 0) s.ball10h0 += 1;
        if (h == 4) s.ball10h4 += 1;
    }
    out.keys = kLossGroups[known ? static_cast<std::size_t>(spots - kMinSpots + 1) : 0].view();
    return out;
}

}  // namespace

SettleOutcome settle_card(GameState& s, Card& card) { return settle_one(s, card.spots, card.hits, card.paid); }

GameOutcome settle_game(GameState& s) {
    GameOutcome out;
    // The card on the board is the board: its hits are those the draw lit there.
    if (s.card >= 0 && s.card < static_cast<int>(s.cards.size()))
        s.cards[static_cast<std::size_t>(s.card)].hits = s.hit;
    for (Card& c : s.cards) {
        if (!card_played(c)) continue;
        const SettleOutcome one = settle_card(s, c);
        merge_keys(out.keys, one.keys);
        out.win = out.win || one.win;
        if (one.sound == SettleSound::WinJackpot || (one.sound == SettleSound::Win && out.sound == SettleSound::Lose))
            out.sound = one.sound;
    }
    s.paid = cards_pay(s.cards);
    return out;
}

void merge_keys(std::vector<SaveKey>& keys, std::span<const SaveKey> more) {
    for (const SaveKey k : more)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
}

void close_game(GameState& s) {
    s.rebet_window = true;
    s.ispicking = 0;
    s.runthru = 0;
    recompute_credits(s);
    clear_drawn(s);
}

void save_keys(Storage& storage, const GameState& s, std::span<const SaveKey> keys) {
    SaveFile(storage).write(s, keys);
}

}  // namespace ardessa
