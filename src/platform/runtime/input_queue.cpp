#include "platform/runtime/input_queue.hpp"

#include <utility>

namespace ardessa {
namespace {

bool empty(const FrameInput& in) {
    return in.touches.empty() && in.keys.empty() && !in.back && !in.was_away && !in.focus;
}

}  // namespace

FrameInput& InputQueue::after_keys() {
    if (!last().keys.empty() || last().back) later_.emplace_back();
    return last();
}

FrameInput& InputQueue::next() {
    if (empty(next_) && !later_.empty()) {
        next_ = std::move(later_.front());
        later_.pop_front();
    }
    return next_;
}

}  // namespace ardessa
