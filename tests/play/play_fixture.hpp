// Shared helpers for the keno play tests: the game screen entered with sound
// on, bets and marks made by touches, and the draw's numbers fed in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "play/draw.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/game/start_roll.hpp"
#include "support/harness.hpp"

namespace ardessa::test {

// Numbers handed out in order; once the list runs out, 1, 2, 3 ... again.
inline std::function<int()> feed(std::vector<int> numbers) {
    auto list = std::make_shared<std::vector<int>>(std::move(numbers));
    auto at = std::make_shared<std::size_t>(0);
    return [list, at]() {
        const std::size_t i = (*at)++;
        if (i < list->size()) return (*list)[i];
        return static_cast<int>((i - list->size()) % 80) + 1;
    };
}

// Twenty distinct numbers drawn in order: `hits` first, then misses from 80 down.
inline std::vector<int> draw_of(std::vector<int> hits) {
    std::vector<int> out = hits;
    for (int p = 80; out.size() < 20; --p)
        if (std::find(hits.begin(), hits.end(), p) == hits.end()) out.push_back(p);
    return out;
}

inline std::string tile(int k) { return "Normal" + std::to_string(k); }

struct Table {
    explicit Table(HarnessOptions o = {}) : h(std::move(o)) {
        h.enter_game();
        h.frames(1);
        h.take_sounds();
    }

    GameState& s() { return h.state(); }
    StartRoll& start() { return *h.room().find_as<StartRoll>("StartRoll"); }
    QuickPick& pick() { return *h.room().find_as<QuickPick>("QuickPick"); }
    int frame_of(const std::string& name) { return h.find(name)->sprite.shown_frame(); }
    long long now() { return h.game().frame(); }

    // Touch and run the frame that handles it.
    void tap(const std::string& name) {
        h.touch(name);
        h.frames(1);
    }
    void tap_tile(int k) { tap(tile(k)); }
    void bet(int times) {
        for (int i = 0; i < times; ++i) tap("BetOne");
    }
    void mark(std::initializer_list<int> ks) {
        for (int k : ks) tap_tile(k);
    }
    // A game ready to START at the top speed with money to spare: `bet_touches`
    // touches on BET ONE, then the numbers marked.
    void ready(int bet_touches, std::initializer_list<int> marks, int speed = 3) {
        s().speedpick = speed;
        s().credit = 100;
        bet(bet_touches);
        mark(marks);
    }
    // Mark `marks` numbers, then put the game in the given phase and run a frame.
    void set_phase(int bet, int marks, int ispicking, int gameover) {
        s().bet = 1;
        for (int k = 1; k <= marks; ++k) tap_tile(k);
        s().bet = bet;
        s().ispicking = ispicking;
        s().gameover = gameover;
        h.frames(1);
        effects();
    }
    void draw_numbers(std::vector<int> numbers) { start().set_number_source(feed(std::move(numbers))); }

    // Run frames until `done` holds, at most `max`; false if it never did.
    template <class Pred>
    bool run_until(Pred done, int max = 3000) {
        for (int i = 0; i < max && !done(); ++i) h.frames(1);
        return done();
    }
    bool until_locked() {
        return run_until([&] { return s().gameover == 1; });
    }
    bool until_settled() {
        return run_until([&] { return s().ispicking == 0; });
    }

    // Touch START and run until settlement has finished.
    void play_game() {
        tap("StartRoll");
        ASSERT_TRUE(until_settled());
    }

    // Effects since the last call; the music is left out.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (auto& name : h.take_sounds())
            if (name != "BackgroundMusic1") out.push_back(name);
        return out;
    }

    int markers_over(int k) {
        int c = 0;
        for (Object* o : h.room().find_all("Wheel")) {
            if (o->x == 299 + 65 * ((k - 1) % 10) && o->y == 102 + 50 * ((k - 1) / 10) + (k > 40 ? 35 : 0)) ++c;
        }
        return c;
    }

    Harness h;
};

using Sounds = std::vector<std::string>;

}  // namespace ardessa::test
