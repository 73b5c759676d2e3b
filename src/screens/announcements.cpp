#include "screens/announcements.hpp"

#include "play/cards.hpp"
#include "screens/number_text.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

std::string credits_text(long long credits) {
    return whole_text(static_cast<double>(credits)) + (credits == 1 ? " credit" : " credits");
}

}  // namespace

std::string ball_announcement(int place, int number, bool hit) {
    return "Ball " + std::to_string(place) + " of 20: " + std::to_string(number) + (hit ? ", a hit" : "");
}

std::string result_announcement(const GameState& s, bool jackpot) {
    std::string text = jackpot ? "Jackpot! " : "";
    if (s.cards.size() > 1) {
        // Each played card by its place among the cards, then the game's pay.
        for (std::size_t i = 0; i < s.cards.size(); ++i) {
            const Card& c = s.cards[i];
            if (!card_played(c)) continue;
            text += "Card " + std::to_string(i + 1) + ": " + std::to_string(c.hits) + " of " + std::to_string(c.spots) +
                    " hit; ";
        }
    } else {
        text += std::to_string(s.hit) + " of " + std::to_string(s.numberspicked) + " hit, ";
    }
    if (s.paid <= 0) return text + "no win";
    text += "you win " + credits_text(s.paid);
    if (s.showcredits != 1) text += " ($" + money_text(dollars_of_credits(s.paid, s.denom2)) + ")";
    return text;
}

std::string top_up_announcement(double dollars) {
    return "$" + money_text(dollars) + " of play money added";
}

std::string autoplay_started_announcement(int games) {
    return "Autoplay: " + std::to_string(games) + " games";
}

std::string autoplay_stopped_announcement(int games_left) {
    if (games_left <= 0) return "Autoplay over";
    return "Autoplay stopped, " + std::to_string(games_left) + (games_left == 1 ? " game" : " games") + " not played";
}

}  // namespace ardessa
