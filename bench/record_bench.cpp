// Reading the whole record of games as start-up does (the roll forward, then
// the recall and the numbers drawn read it again): the most lines the game
// keeps, of the classic game and of twenty cards, by the records layer's
// nlohmann-json reader and by the hand-written one it replaced; and writing
// one line, as each settlement does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "old_record_reader.hpp"
#include "play/paytable.hpp"
#include "records/record_text.hpp"
#include "state/card.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

// The most games the record keeps (the game's own bound, kHistoryGames).
constexpr int kGames = 200;

// A record of `cards` cards (0: the classic game) of `spots` marks each, on
// a draw of 1 to 20, with money that carries on from game to game.
std::vector<std::string> record_lines(int cards, int spots) {
    std::vector<std::string> out;
    long long cents = 12345678;
    for (int g = 0; g < kGames; ++g) {
        GameRecord r;
        r.seq = g + 1;
        r.time = 1798070000 + g * 7;
        r.denom = 25;
        r.bet = 2;
        for (int i = 0; i < kBalls; ++i) r.drawn[static_cast<std::size_t>(i)] = (i * 7 + g) % kNumbers + 1;
        const auto card = [&](int k) {
            CardRecord c;
            for (int m = 0; m < spots; ++m) c.marked.push_back((k * 3 + m * 8) % kNumbers + 1);
            std::sort(c.marked.begin(), c.marked.end());
            c.marked.erase(std::unique(c.marked.begin(), c.marked.end()), c.marked.end());
            for (const int m : c.marked)
                c.hits += std::find(r.drawn.begin(), r.drawn.end(), m) != r.drawn.end() ? 1 : 0;
            c.multiplier = multiplier(static_cast<int>(c.marked.size()), c.hits).value_or(0);
            c.paid = pays(r.bet, static_cast<int>(c.marked.size()), c.hits);
            return c;
        };
        if (cards == 0) {
            CardRecord c = card(g);
            r.marked = c.marked;
            r.hits = c.hits;
            r.multiplier = c.multiplier;
            r.paid = c.paid;
        } else {
            for (int k = 0; k < cards; ++k) r.cards.push_back(card(k + g));
            r.paid = cards_pay(r.cards);
        }
        r.money_before = from_cents(cents);
        cents = cents - stake_cents(r) + r.paid * r.denom;
        r.money_after = from_cents(cents);
        out.push_back(record_json(r));
    }
    return out;
}

template <class Read>
void read_all(benchmark::State& state, int cards, Read read) {
    const std::vector<std::string> lines = record_lines(cards, 5);
    std::size_t bytes = 0;
    for (const std::string& l : lines) {
        if (!read(l)) state.SkipWithError("a line did not read");
        bytes += l.size() + 1;
    }
    for (auto _ : state) {
        int games = 0;
        for (const std::string& l : lines) games += read(l) ? 1 : 0;
        benchmark::DoNotOptimize(games);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["record_kB"] = static_cast<double>(bytes) / 1000.0;
}

void BM_ReadRecord(benchmark::State& state) {
    read_all(state, static_cast<int>(state.range(0)), [](const std::string& l) { return parse_record(l); });
}
void BM_ReadRecordHandWritten(benchmark::State& state) {
    read_all(state, static_cast<int>(state.range(0)), [](const std::string& l) { return bench::old_parse_record(l); });
}
BENCHMARK(BM_ReadRecord)->ArgName("cards")->Arg(0)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRecordHandWritten)->ArgName("cards")->Arg(0)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_WriteRecordLine(benchmark::State& state) {
    const std::vector<std::string> lines = record_lines(static_cast<int>(state.range(0)), 5);
    const GameRecord r = *parse_record(lines.back());
    for (auto _ : state) benchmark::DoNotOptimize(record_json(r));
}
BENCHMARK(BM_WriteRecordLine)->ArgName("cards")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ardessa
