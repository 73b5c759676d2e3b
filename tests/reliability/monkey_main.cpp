// The long monkey run: ardessa_monkey --frames N [--seed S] [--saves K]
// plays N frames in all, on K save files one after the other (seeds S,
// S + 1, ...), and stops at the first broken invariant (exit status 1).
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "reliability/monkey.hpp"

int main(int argc, char** argv) {
    long long frames = 100000;
    unsigned long long seed = 1;
    long long saves = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        char* end = nullptr;
        const long long v = std::strtoll(argv[i + 1], &end, 10);
        if (*end || v < 1) {
            std::cerr << "ardessa_monkey: " << a << " needs a number of 1 or more\n";
            return 2;
        }
        if (a == "--frames")
            frames = v;
        else if (a == "--seed")
            seed = static_cast<unsigned long long>(v);
        else if (a == "--saves")
            saves = v;
        else {
            std::cerr << "usage: ardessa_monkey --frames N [--seed S] [--saves K]\n";
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::cerr << "usage: ardessa_monkey --frames N [--seed S] [--saves K]\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    ardessa::reliability::MonkeyCounts total;
    for (long long k = 0; k < saves; ++k) {
        const unsigned long long s = seed + static_cast<unsigned long long>(k);
        ardessa::reliability::Monkey monkey(s);
        const long long n = frames / saves + (k < frames % saves ? 1 : 0);
        const bool ok = monkey.run(n);
        const auto& c = monkey.counts();
        total.frames += c.frames;
        total.touches += c.touches;
        total.keys += c.keys;
        total.backs += c.backs;
        total.relaunches += c.relaunches;
        total.starts += c.starts;
        total.games += c.games;
        total.wins += c.wins;
        total.top_ups += c.top_ups;
        total.grants += c.grants;
        total.quick_picks += c.quick_picks;
        total.rate_prompts += c.rate_prompts;
        total.abandoned += c.abandoned;
        total.card_games += c.card_games;
        if (!ok) {
            std::cerr << "ardessa_monkey: seed " << s << ": " << monkey.failure() << "\n";
            return 1;
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::cout << "frames with no broken invariant: " << total.frames << " on " << saves << " save file(s), seed "
              << seed << "\n"
              << "touches: " << total.touches << ", keys: " << total.keys << ", Back presses: " << total.backs
              << ", relaunches: " << total.relaunches << "\n"
              << "games started: " << total.starts << ", settled: " << total.games << " (" << total.wins
              << " paid), left unfinished: " << total.abandoned << "\n"
              << "top-ups: " << total.top_ups << ", starting grants: " << total.grants
              << ", quick picks: " << total.quick_picks << ", rate prompts: " << total.rate_prompts << "\n"
              << "games of four-card keno started: " << total.card_games << "\n"
              << took.count() << " s\n";
    return 0;
}
