/*
 * Plays multi-card games through the game's own rules and counts what came of them. The
 * constructor sets up the player's state and deals the cards; play() then takes one generator
 * through marking, draw and settlement, and play_cards_chunk() reads the cards, the draw and the
 * pay into a Tally after each game. Marks and balls share that generator, so the order of the
 * steps decides the results for a seed.
 */
#include "sim_cards.hpp"

#include "play/betting.hpp"
#include "play/entry_reset.hpp"
#include "play/grant.hpp"
#include "play/quick_pick.hpp"
#include "play/settlement.hpp"

namespace ardessa::sim {

CardsTable::CardsTable(int spots, int cards, const RngSeed& seed) : rng_(seed), spots_(spots) {
    s_.denom = 1;
    s_.credit = from_cents(kStartingGrantCents);
    s_.speedpick = 3;
    s_.sound = 2;
    reset_on_entry(s_);
    deal_cards(s_, cards);
    s_.bet = 1;
}

void CardsTable::play() {
    // After a game the board opens again with a re-bet, as a player's would.
    if (s_.rebet_window) bet_one(s_);
    const auto next = [this] { return draw_number(rng_); };
    for (int i = 0; i < static_cast<int>(s_.cards.size()); ++i) {
        select_card(s_, i);
        // Quick Pick places as many numbers as are marked; it clears the card first.
        s_.numberspicked = spots_;
        ShuffleList list{};
        begin_quick_pick(s_, list);
        while (quick_pick_tick(s_, list, next) != PickTick::Done) {
        }
    }
    start_game(s_);
    for (BallTick t = ball_tick(s_, next); t != BallTick::Over; t = ball_tick(s_, next))
        if (t != BallTick::Repeat) ball_on_cards(s_, s_.z[static_cast<std::size_t>(s_.marked)]);
    // Copied before the game is closed, since `z` is empty again by the end of play().
    drawn_ = s_.z;
    settle_game(s_);
    close_game(s_);
}

Tally play_cards_chunk(int spots, int cards, const RngSeed& seed, std::uint64_t games) {
    Tally t;
    CardsTable table(spots, cards, seed);
    // A reference, so that after each play() it shows that game's cards and pay.
    const GameState& s = table.state();
    for (std::uint64_t g = 0; g < games; ++g) {
        table.play();
        for (int i = 1; i <= kBalls; ++i)
            ++t.numbers[static_cast<std::size_t>(table.drawn()[static_cast<std::size_t>(i)] - 1)];
        for (const Card& c : s.cards) {
            ++t.hits[static_cast<std::size_t>(c.hits)];
            t.wins += c.paid > 0 ? 1 : 0;
        }
        const auto paid = static_cast<std::uint64_t>(s.paid);
        t.paid += paid;
        // The square of the whole game's pay, not of each card's: two cards paying 3 and 1 add 16,
        // not 10, which keeps the effect of the shared draw on the spread.
        t.paid_squares += paid * paid;
        t.nothing += paid == 0 ? 1 : 0;
        t.runs.add(paid > 0);
    }
    t.games = games;
    return t;
}

}  // namespace ardessa::sim
