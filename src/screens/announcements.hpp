// The words the game says as things happen (see Game::announce): each text
// made in one place, from the figures of the event.
#pragma once

#include <string>

#include "game/game.hpp"
#include "platform/runtime/access.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// Whether a ball is said at all, by the player's choice; during autoplay
// only every ball says it.
bool ball_said(Telling telling, bool hit, bool autoplay);
// "Ball 12 of 20: 37, hit 2 of 5" with the hits so far; a miss is the number
// alone. With several cards, the cards it hit: "hit on card 3, 2 of 4",
// "hit on 2 cards: 1, 4".
std::string ball_announcement(const GameState& s, int place, int number, bool hit);
// "3 of 5 hit, you win 12 credits. Credit 512", "1 of 5 hit, no win. Credit
// 488"; with several cards the cards that paid by their places, "Card 2, 3
// of 5 hit, pays 12; ", or "No card paid, ", before the whole game's pay.
// The jackpot begins with "Jackpot!". In cash the amount follows in dollars,
// and the meter is the cash.
std::string result_announcement(const GameState& s, bool jackpot);
// The money added at START when it ran low.
std::string top_up_announcement(double dollars);
std::string autoplay_started_announcement(int games);
std::string autoplay_stopped_announcement(int games_left);
// A draw left before its end (the screen left by Back or the house): what
// came of it, nothing paid and the stake spent, and the meter after it.
std::string left_mid_draw_announcement(const GameState& s);

// What the player changed, said as it changes: the bet, the count of marks
// (once a quick pick has placed them all), the credit value, the speed,
// the card on the board and whether the meter shows credits or cash. Each
// game screen's controller steps one; what the screen had on entry is not
// said.
class ChangeTeller {
public:
    // `settling`: the marks are still being placed by a quick pick.
    void step(Game& game, bool settling);

private:
    struct Seen {
        int bet = 0, spots = 0, denom = 0, speed = 0, card = 0, showcredits = 0;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    bool started_ = false;
    Seen seen_;
};

}  // namespace ardessa
