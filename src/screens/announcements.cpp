/*
 * Turns the state of play into the sentences a listener hears. The text functions only read the
 * GameState and return a string, so hits, pay and credit must be up to date before one is asked
 * for. The result and left-draw texts both end with the meter's wording, which follows the credits
 * or cash setting. ChangeTeller works differently: stepped again and again, it compares the state
 * with the figures it kept last and announces the differences itself.
 */
#include "screens/announcements.hpp"

#include <algorithm>
#include <vector>

#include "platform/runtime/access.hpp"
#include "play/cards.hpp"
#include "screens/number_text.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

std::string credits_text(long long credits) {
    return whole_text(static_cast<double>(credits)) + (credits == 1 ? " credit" : " credits");
}

}  // namespace

// The money on the meter once the game is closed, as the meter shows it:
// credits or cash.
std::string meter_said(const GameState& s) {
    if (s.showcredits == 1) return "Credit " + whole_text(static_cast<double>(credits_at(s.credit, s.denom2)));
    return spoken_text("Cash $" + money_text(s.credit));
}

bool ball_said(Telling telling, bool hit, bool autoplay) {
    // Autoplay runs on by itself: a listener wants its results, unless every
    // ball was asked for.
    if (autoplay && telling != Telling::EveryBall) telling = Telling::ResultsOnly;
    // Under autoplay HitsAndResults has become ResultsOnly by now, so even a hit returns false.
    switch (telling) {
        case Telling::EveryBall:
            return true;
        case Telling::HitsAndResults:
            return hit;
        case Telling::ResultsOnly:
            break;
    }
    return false;
}

// The running count is read from the state, so this ball must already be in s.hit, or in its
// card's hits, for the text to include it.
std::string ball_announcement(const GameState& s, int place, int number, bool hit) {
    std::string text = "Ball " + std::to_string(place) + " of 20: " + std::to_string(number);
    if (!hit) return text;
    if (s.cards.size() <= 1) return text + ", hit " + std::to_string(s.hit) + " of " + std::to_string(s.numberspicked);
    // With several cards, the cards it hit, by their places.
    std::vector<std::size_t> on;
    // An unplayed card is passed over even if it holds the number. Indexes are kept from 0 and
    // spoken from 1: cards 0 and 3 are said as "1, 4".
    for (std::size_t i = 0; i < s.cards.size(); ++i)
        if (card_played(s.cards[i]) && s.cards[i].holds(number)) on.push_back(i);
    if (on.size() == 1) {
        const Card& c = s.cards[on.front()];
        return text + ", hit on card " + std::to_string(on.front() + 1) + ", " + std::to_string(c.hits) + " of " +
               std::to_string(c.spots);
    }
    text += ", hit on " + std::to_string(on.size()) + " cards:";
    for (std::size_t k = 0; k < on.size(); ++k) text += (k ? ", " : " ") + std::to_string(on[k] + 1);
    return text;
}

std::string result_announcement(const GameState& s, bool jackpot) {
    std::string text = jackpot ? "Jackpot! " : "";
    if (s.cards.size() > 1) {
        // The cards that paid, by their places, then the game's pay.
        std::string paid;
        for (std::size_t i = 0; i < s.cards.size(); ++i) {
            const Card& c = s.cards[i];
            if (!card_played(c) || c.paid <= 0) continue;
            // Each entry ends in "; " so that another card or the game's pay can follow directly,
            // and only the first takes a capital: "Card 2, 3 of 5 hit, pays 12; card 4, 2 of 4
            // hit, pays 2; ".
            paid += std::string(paid.empty() ? "Card " : "card ") + std::to_string(i + 1) + ", " +
                    std::to_string(c.hits) + " of " + std::to_string(c.spots) + " hit, pays " +
                    whole_text(static_cast<double>(c.paid)) + "; ";
        }
        text += paid.empty() ? "No card paid, " : paid;
    } else {
        text += std::to_string(s.hit) + " of " + std::to_string(s.numberspicked) + " hit, ";
    }
    if (s.paid <= 0) return text + "no win. " + meter_said(s);
    text += "you win " + credits_text(s.paid);
    if (s.showcredits != 1) text += " ($" + money_text(dollars_of_credits(s.paid, s.denom2)) + ")";
    return text + ". " + meter_said(s);
}

std::string top_up_announcement(double dollars) { return "$" + money_text(dollars) + " of play money added"; }

std::string autoplay_started_announcement(int games) { return "Autoplay: " + std::to_string(games) + " games"; }

std::string autoplay_stopped_announcement(int games_left) {
    if (games_left <= 0) return "Autoplay over";
    return "Autoplay stopped, " + std::to_string(games_left) + (games_left == 1 ? " game" : " games") + " not played";
}

std::string left_mid_draw_announcement(const GameState& s) {
    return "Game left at ball " + std::to_string(s.marked) + " of 20: nothing paid, the stake is spent. " +
           meter_said(s);
}

void ChangeTeller::step(Game& game, bool settling) {
    const GameState& s = game.state();
    const Seen now{s.bet, s.numberspicked, s.denom, s.speedpick, s.card, s.showcredits};
    if (!started_) {
        started_ = true;
        seen_ = now;
        return;
    }
    // seen_ stays as it was while a draw runs, so a change made meanwhile is still found and said
    // on the first step after it.
    if (now == seen_ || s.ispicking == 1) return;
    if (now.bet != seen_.bet) game.announce("Bet " + std::to_string(now.bet));
    if (now.spots != seen_.spots && !settling) game.announce(std::to_string(now.spots) + " marked");
    if (now.denom != seen_.denom) {
        game.announce(now.denom == 100 ? "$1 a credit" : std::to_string(now.denom) + " cents a credit");
    }
    if (now.speed != seen_.speed) {
        static constexpr const char* kSpeeds[] = {"Speed: slow", "Speed: medium", "Speed: fast"};
        // Speeds count from 1 and the table from 0: speed 2 reads entry 1, "medium". The clamp
        // keeps a value outside 1 to 3 within the table.
        game.announce(kSpeeds[std::clamp(now.speed - 1, 0, 2)]);
    }
    if (now.card != seen_.card) game.announce("Card " + std::to_string(now.card + 1) + " on the board");
    if (now.showcredits != seen_.showcredits) game.announce(now.showcredits == 1 ? "Showing credits" : "Showing cash");
    // Marks a quick pick is still placing are said once it is done.
    if (settling) {
        // Keeping the old count preserves the difference for the first step after settling: going
        // from 3 marks to 7 is said once, as "7 marked". The other figures are taken over now, or
        // they would be said again each step.
        const int spots = seen_.spots;
        seen_ = now;
        seen_.spots = spots;
        return;
    }
    seen_ = now;
}

}  // namespace ardessa
