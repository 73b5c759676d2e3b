#include "battery_draws.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "battery_tally.hpp"
#include "simulation.hpp"
#include "work_pool.hpp"

namespace ardessa::sim {
namespace {

constexpr std::size_t kGameBytes = kBalls;

// The numbers the dump's player marked by hand, and the cards read here.
constexpr std::array<int, kMaxSpots> kMarks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

std::string shown(const std::string& name) { return name == "-" ? "standard input" : name; }

std::string whole_games_error(const std::string& name, std::uint64_t bytes) {
    return shown(name) + ": " + std::to_string(bytes) + " bytes are not whole games of 20 bytes (" +
           std::to_string(bytes / kGameBytes) + " games and " + std::to_string(bytes % kGameBytes) +
           (bytes % kGameBytes == 1 ? " byte over)" : " bytes over)");
}

// Empty when the 20 bytes are twenty distinct numbers from 1 to 80; what is
// wrong otherwise. `game` counts from 1.
std::string check_game(const std::string& name, const std::uint8_t* b, std::uint64_t game) {
    std::array<bool, kNumbers + 1> seen{};
    for (std::size_t i = 0; i < kGameBytes; ++i) {
        const int k = b[i];
        const auto where = [&] {
            return shown(name) + ": game " + std::to_string(game) + " (bytes " +
                   std::to_string((game - 1) * kGameBytes + 1) + " to " + std::to_string(game * kGameBytes) + "): ";
        };
        if (k < 1 || k > kNumbers)
            return where() + "ball " + std::to_string(i + 1) + " is " + std::to_string(k) +
                   ", not a number from 1 to 80";
        if (seen[static_cast<std::size_t>(k)]) return where() + "number " + std::to_string(k) + " is drawn twice";
        seen[static_cast<std::size_t>(k)] = true;
    }
    return {};
}

// Counts the games of one chunk, held as bytes.
void record_chunk(const std::uint8_t* bytes, std::uint64_t games, BatterySums& sums, ChunkEnds& ends) {
    BatteryRecorder recorder(kMarks, games / 32, sums, ends);  // as many trials as a played chunk counts
    BatteryRecorder::Draw z{};
    for (std::uint64_t g = 0; g < games; ++g) {
        for (std::size_t i = 0; i < kGameBytes; ++i) z[i] = bytes[g * kGameBytes + i];
        recorder.add_game(z);
    }
    recorder.finish();
    // A stream cannot play on for the trials its chunk left undone.
    if (recorder.needs_more_trials()) recorder.end_of_stream();
}

}  // namespace

std::optional<BatteryResult> run_battery_on_draws(std::FILE* in, const std::string& name, int threads,
                                                  std::string& error) {
    // A file's length is known before a byte is read.
    struct stat st {};
    if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) % kGameBytes != 0) {
        error = whole_games_error(name, static_cast<std::uint64_t>(st.st_size));
        return std::nullopt;
    }

    BatteryResult r;
    r.draws = name;
    const std::size_t pool = threads_for(threads, ~std::uint64_t{0});
    // Up to one chunk for each thread at a time, read in order.
    std::vector<std::uint8_t> buffer(pool * kChunkGames * kGameBytes);
    std::vector<std::unique_ptr<BatterySums>> sums, chunk_sums;
    for (std::size_t i = 0; i < pool; ++i) {
        sums.push_back(std::make_unique<BatterySums>());
        chunk_sums.push_back(std::make_unique<BatterySums>());
    }
    std::vector<ChunkEnds> ends;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got < buffer.size() && std::ferror(in)) {
            error = shown(name) + ": cannot read: " + std::strerror(errno);
            return std::nullopt;
        }
        if (got % kGameBytes != 0) {
            error = whole_games_error(name, r.games * kGameBytes + got);
            return std::nullopt;
        }
        const std::uint64_t games = got / kGameBytes;
        for (std::uint64_t g = 0; g < games; ++g) {
            error = check_game(name, buffer.data() + g * kGameBytes, r.games + g + 1);
            if (!error.empty()) return std::nullopt;
        }
        const std::uint64_t chunks = chunks_of(games), first = ends.size();
        ends.resize(ends.size() + chunks);
        const auto work = [&](std::size_t thread, std::uint64_t c) {
            BatterySums& mine = *chunk_sums[thread];
            mine = {};
            record_chunk(buffer.data() + c * kChunkGames * kGameBytes, std::min(kChunkGames, games - c * kChunkGames),
                         mine, ends[first + c]);
            sums[thread]->add(mine);
        };
        if (chunks > 0) r.threads = std::max(r.threads, share_items(chunks, std::min<std::size_t>(pool, chunks), work));
        r.games += games;
        if (got < buffer.size()) break;
    }
    if (r.games == 0) {
        error = shown(name) + ": no games in it";
        return std::nullopt;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    judge_battery(r, sums, ends);
    return r;
}

}  // namespace ardessa::sim
