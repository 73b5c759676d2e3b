#include "dumps.hpp"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/standard_streams.hpp"
#include "sim_table.hpp"

namespace ardessa::sim {
namespace {

constexpr std::size_t kBlock = 1 << 16;

// Writes the block; false to stop, with how the dump ended. A reader that
// closed the pipe is the end of its reading, not a failure.
bool write_block(const std::vector<std::uint8_t>& block, std::size_t size, std::FILE* out, DumpEnd& end) {
    if (std::fwrite(block.data(), 1, size, out) == size) return true;
    if (errno == EPIPE) {
        end = DumpEnd::ReaderStopped;
    } else {
        std::fprintf(stderr, "ardessa-sim: cannot write the dump: %s\n", std::strerror(errno));
        end = DumpEnd::Failed;
    }
    return false;
}

}  // namespace

DumpEnd dump_raw(std::uint64_t words, const RngSeed& seed, std::FILE* out) {
    ignore_closed_pipes();
    Rng rng(seed);
    std::vector<std::uint8_t> block(kBlock);
    DumpEnd end = DumpEnd::Written;
    while (words > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(words, kBlock / 8));
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t w = rng.word();
            for (std::size_t b = 0; b < 8; ++b) block[8 * i + b] = static_cast<std::uint8_t>(w >> (8 * b));
        }
        if (!write_block(block, 8 * n, out, end)) return end;
        words -= n;
    }
    return end;
}

DumpEnd dump_draws(std::uint64_t games, const RngSeed& seed, std::FILE* out) {
    ignore_closed_pipes();
    SimTable table = SimTable::marked_by_hand(kMaxSpots, seed);
    std::vector<std::uint8_t> block(kBlock);
    constexpr std::size_t kGamesPerBlock = kBlock / kBalls;
    DumpEnd end = DumpEnd::Written;
    while (games > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(games, kGamesPerBlock));
        for (std::size_t g = 0; g < n; ++g) {
            table.draw();
            for (int i = 1; i <= kBalls; ++i)
                block[g * kBalls + static_cast<std::size_t>(i - 1)] =
                    static_cast<std::uint8_t>(table.state().z[static_cast<std::size_t>(i)]);
            table.settle();
        }
        if (!write_block(block, n * kBalls, out, end)) return end;
        games -= n;
    }
    return end;
}

}  // namespace ardessa::sim
