/*
 * Threads claim item numbers from one shared atomic counter until it passes the count, and the
 * caller works alongside them, then joins them.
 */
#include "work_pool.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace ardessa::sim {

std::size_t threads_for(int threads, std::uint64_t items) {
    // The core count may be reported as 0, hence the floor of 1; a negative request counts as 0.
    std::uint64_t wanted = threads > 0 ? static_cast<std::uint64_t>(threads) : std::max(1U, std::thread::hardware_concurrency());
    return static_cast<std::size_t>(std::min(wanted, std::max<std::uint64_t>(items, 1)));
}

int share_items(std::uint64_t items, std::size_t threads, const std::function<void(std::size_t, std::uint64_t)>& work) {
    std::atomic<std::uint64_t> next{0};
    const auto run = [&](std::size_t thread) {
        // Relaxed order is enough: the atomic add alone makes each index unique.
        for (std::uint64_t i = next.fetch_add(1, std::memory_order_relaxed); i < items;
             i = next.fetch_add(1, std::memory_order_relaxed))
            work(thread, i);
    };
    std::vector<std::thread> pool;
    for (std::size_t k = 1; k < threads; ++k) {
        try {
            pool.emplace_back(run, k);
        } catch (const std::system_error&) {
            break;  // the threads there are share every item between them
        }
    }
    run(0);
    // Joining makes the workers' writes visible to the caller and keeps `next` alive while they
    // use it.
    for (auto& th : pool) th.join();
    return static_cast<int>(pool.size() + 1);
}

}  // namespace ardessa::sim
