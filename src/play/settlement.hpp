// Settlement: the payment, the statistics and the keys to save, as rules
// over the state. StartRoll puts up the decoration, plays the sound and
// writes the keys.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/services.hpp"
#include "play/paytable.hpp"
#include "state/game_state.hpp"
#include "state/save_key.hpp"

namespace ardessa {

struct SettleOutcome {
    bool win = false;
    SettleSound sound = SettleSound::Lose;
    // The keys of the one write group of this outcome, in the order they are
    // written (a key new to the file goes to the end of its section in that
    // order). They live in static tables: settling allocates nothing.
    std::span<const SaveKey> keys;
};

// Pay (or not) one card of the game by its spots and hits at `bet` credits:
// its pay goes to `card.paid` (the bet's multiplier, or 0) and into the
// money, and the statistics count it as a game of its spots. A spot count
// the table does not hold pays nothing and touches no per-spot record.
SettleOutcome settle_card(GameState& s, Card& card);

struct GameOutcome {
    bool win = false;  // a card paid
    SettleSound sound = SettleSound::Lose;
    // The keys of the one write group of every card's settlement, in the
    // order a run of one-card games would first have written them.
    std::vector<SaveKey> keys;
};

// Settles every played card of the game (settle_card), in order (the card
// on the board with the board's hits); `paid`
// becomes their sum (cards_pay). The sound is the jackpot's when a card hit
// one, else the win's when a card paid.
GameOutcome settle_game(GameState& s);

// Adds to `keys` those of `more` it does not hold yet, in their order: the
// keys of several write groups as one.
void merge_keys(std::vector<SaveKey>& keys, std::span<const SaveKey> more);

// The end of every settlement: the draw is over, the re-bet window opens,
// credits follow the money again and the drawn list is empty.
void close_game(GameState& s);

// Write the named variables of `s` in one group.
void save_keys(Storage& storage, const GameState& s, std::span<const SaveKey> keys);

}  // namespace ardessa
