// The words the game says as things happen (see Game::announce): each text
// made in one place, from the figures of the event.
#pragma once

#include <string>

#include "state/game_state.hpp"

namespace ardessa {

// "Ball 12 of 20: 37, a hit"; a miss is the number alone.
std::string ball_announcement(int place, int number, bool hit);
// "3 of 5 hit, you win 12 credits", "1 of 5 hit, no win"; with several
// cards each played card by its place, "Card 2: 3 of 5 hit; ", before the
// pay of the whole game. The jackpot begins with "Jackpot!". In cash the
// amount follows in dollars.
std::string result_announcement(const GameState& s, bool jackpot);
// The money added at START when it ran low.
std::string top_up_announcement(double dollars);
std::string autoplay_started_announcement(int games);
std::string autoplay_stopped_announcement(int games_left);

}  // namespace ardessa
