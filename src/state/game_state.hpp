// The record of every game-wide variable, under the names the game's rules
// use. One instance lives in the Game; objects reach it through their context.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/card.hpp"
#include "state/drawn_set.hpp"
#include "state/keno_numbers.hpp"
#include "state/kept_cards.hpp"

namespace ardessa {

enum TileState : int { Blank = 0, Marked = 1, Hit = 2, Drawn = 3 };

// A tile the player marked: marked, or marked and drawn.
constexpr bool tile_marked(int t) { return t == Marked || t == Hit; }

struct GameState {
    // Preferences (section prefs). Validated at start-up, so always in range.
    int denom = 0;        // cents per credit: 1, 2, 5, 10, 25, 50, 100
    int music = 0;        // 1 on, 2 off
    int sound = 0;        // 1 on, 2 off
    int theme = 0;        // 1 normal, 2 alternate end-of-draw art
    int speedpick = 0;    // 1, 2, 3
    int showcredits = 0;  // 1 credits, 2 cash
    long long firstlaunch = 0;

    // Money. Dollars are kept as the real numbers the save file stores, but
    // every change is done in whole cents (state/money.hpp).
    double credit = 0;
    double denom2 = 0;      // dollars per credit
    long long credits = 0;  // credit in whole credits, recomputed at fixed points
    int bet = 0;
    long long paid = 0;     // credits
    double session = 0;     // dollars staked on this visit of the game screen

    // Board and draw. Arrays are indexed by the keno number or the ball's place; slot 0 is unused.
    std::array<int, kNumbers + 1> n{};        // TileState per number
    int numberspicked = 0;
    int hit = 0;
    std::array<int, kBalls + 1> z{};          // drawn numbers by place
    // The numbers of z as a set, written and cleared with it. Not saved, and
    // not among the named variables below.
    DrawnSet drawn;
    int marked = 0;                           // ball ticks so far
    int same = 0;
    int tempsound = 0;
    int leftside = 0;
    std::array<int, kNumbers + 1> hitball{};  // landed flags per number
    int falldown = 0;
    int ispicking = 0;
    int gameover = 0;
    int runthru = 0;
    int shuffleup = 0;
    // The re-bet window: open from a settlement until START or a re-bet.
    // While it is open BET ONE and BET MAX start a new bet and START replays
    // the last game. Not saved, and not among the named variables below.
    bool rebet_window = false;

    // Statistics (sections fakemoney and stats).
    double wins = 0, losses = 0, overall = 0, bestwin = 0, zerohits = 0;
    double ball2 = 0, ball3 = 0, ball4 = 0, ball5 = 0, ball6 = 0, ball7 = 0, ball8 = 0, ball9 = 0, ball10 = 0;
    double ball10games = 0, ball10h0 = 0, ball10h4 = 0, ball10h5 = 0, ball10h6 = 0, ball10h7 = 0, ball10h8 = 0,
           ball10h9 = 0, ball10h10 = 0;

    // The cards of the game, all played on one draw: the classic screen's
    // one, its board, or the multi-card screen's. The board shows card
    // `card` (0 for the first): its tiles are that card's marks, and the
    // board's marking rules write through to it. Not saved, and not among
    // the named variables.
    std::vector<Card> cards = std::vector<Card>(1);
    int card = 0;
    // The multi-card screen's cards as last left (its file's, read on the
    // screen's first visit of a launch; none before). Not saved in the save
    // file, and not among the named variables.
    std::optional<KeptCards> kept_cards;

    // The net result of the games played with that many spots (2 to 10).
    double& spot_result(int spots);
    // The count of 10-spot games with that many hits (0 or 4 to 10), or nullptr.
    double* ball10h(int hits);
};

// Visit every named scalar variable (arrays and the re-bet window excluded),
// in a fixed order.
template <class State, class F>
void for_each_scalar(State& s, F&& f) {
    f("denom", s.denom);
    f("music", s.music);
    f("sound", s.sound);
    f("theme", s.theme);
    f("speedpick", s.speedpick);
    f("showcredits", s.showcredits);
    f("firstlaunch", s.firstlaunch);
    f("credit", s.credit);
    f("denom2", s.denom2);
    f("credits", s.credits);
    f("bet", s.bet);
    f("paid", s.paid);
    f("session", s.session);
    f("numberspicked", s.numberspicked);
    f("hit", s.hit);
    f("marked", s.marked);
    f("same", s.same);
    f("tempsound", s.tempsound);
    f("leftside", s.leftside);
    f("falldown", s.falldown);
    f("ispicking", s.ispicking);
    f("gameover", s.gameover);
    f("runthru", s.runthru);
    f("shuffleup", s.shuffleup);
    f("wins", s.wins);
    f("losses", s.losses);
    f("overall", s.overall);
    f("bestwin", s.bestwin);
    f("zerohits", s.zerohits);
    f("ball2", s.ball2);
    f("ball3", s.ball3);
    f("ball4", s.ball4);
    f("ball5", s.ball5);
    f("ball6", s.ball6);
    f("ball7", s.ball7);
    f("ball8", s.ball8);
    f("ball9", s.ball9);
    f("ball10", s.ball10);
    f("ball10games", s.ball10games);
    f("ball10h0", s.ball10h0);
    f("ball10h4", s.ball10h4);
    f("ball10h5", s.ball10h5);
    f("ball10h6", s.ball10h6);
    f("ball10h7", s.ball10h7);
    f("ball10h8", s.ball10h8);
    f("ball10h9", s.ball10h9);
    f("ball10h10", s.ball10h10);
}

}  // namespace ardessa
