// The simulator's and the battery's threads: items (chunks of games) shared
// out as each thread finishes one, so that a slow thread never holds the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ardessa::sim {

// The threads a run of `items` items asks for: `threads`, or one per core
// when 0; never more than the items (and at least one).
std::size_t threads_for(int threads, std::uint64_t items);

// Items 0 to items - 1, each given once to `work(thread, item)` on one of
// `threads` threads (this one, thread 0, among them). A thread the system
// will not start is done without: the others share its items. Returns the
// threads that worked.
int share_items(std::uint64_t items, std::size_t threads, const std::function<void(std::size_t, std::uint64_t)>& work);

}  // namespace ardessa::sim
