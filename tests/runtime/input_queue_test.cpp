// The input between frames keeps its order: a frame runs its touches, then
// the page's focus, then its keys, so whatever came after a key waits for
// the next frame.
#include "platform/runtime/input_queue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ardessa {
namespace {

// What each frame gets, one frame after another until nothing is left.
struct Taken {
    std::vector<Touch> touches;
    std::vector<Key> keys;
    std::string focus = "-";  // "-": no focus news
    bool back = false;
};

std::vector<Taken> take_all(InputQueue& q) {
    std::vector<Taken> frames;
    for (int guard = 0; guard < 16; ++guard) {
        FrameInput& in = q.next();
        if (in.touches.empty() && in.keys.empty() && !in.back && !in.was_away && !in.focus) break;
        frames.push_back({in.touches, in.keys, in.focus.value_or("-"), in.back});
        in = FrameInput{};  // as the loop's turn does once a frame took it
    }
    return frames;
}

TEST(InputQueue, AFocusAfterAKeyWaitsForTheNextFrame) {
    // A screen reader's press of BET MAX, then Space on number 1, quickly.
    InputQueue q;
    q.focus("BetMax");
    q.key(Key::Enter);
    q.focus("Normal1");
    q.key(Key::Space);
    const auto frames = take_all(q);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].focus, "BetMax");
    EXPECT_EQ(frames[0].keys, std::vector<Key>{Key::Enter});
    EXPECT_EQ(frames[1].focus, "Normal1");
    EXPECT_EQ(frames[1].keys, std::vector<Key>{Key::Space});
}

TEST(InputQueue, WhatCannotBeMisorderedSharesOneFrame) {
    // Touches and focus before keys, and keys after keys, run in the order
    // they came within one frame.
    InputQueue q;
    q.touch({10, 20});
    q.focus("Normal5");
    q.key(Key::Right);
    q.key(Key::Space);
    q.key(Key::Right);
    q.back();
    const auto frames = take_all(q);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].touches.size(), 1u);
    EXPECT_EQ(frames[0].focus, "Normal5");
    EXPECT_EQ(frames[0].keys, (std::vector<Key>{Key::Right, Key::Space, Key::Right}));
    EXPECT_TRUE(frames[0].back);
}

TEST(InputQueue, ATouchAfterAKeyOrBackWaitsAndTheRestFollowsIt) {
    InputQueue q;
    q.key(Key::B);
    q.touch({1, 1});
    q.key(Key::Q);
    q.back();
    q.touch({2, 2});
    const auto frames = take_all(q);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].keys, std::vector<Key>{Key::B});
    EXPECT_TRUE(frames[0].touches.empty());
    EXPECT_EQ(frames[1].touches.size(), 1u);
    EXPECT_EQ(frames[1].keys, std::vector<Key>{Key::Q});
    EXPECT_TRUE(frames[1].back);
    EXPECT_EQ(frames[2].touches.size(), 1u);
    EXPECT_EQ(frames[2].touches[0].x, 2);
}

TEST(InputQueue, InputThatWaitsIsNotHandedOutBeforeTheFrameBeforeItRan) {
    // A turn with no frame due leaves the input where it is.
    InputQueue q;
    q.key(Key::Enter);
    q.focus("Normal1");
    EXPECT_EQ(q.next().keys, std::vector<Key>{Key::Enter});
    EXPECT_EQ(q.next().keys, std::vector<Key>{Key::Enter});
    EXPECT_FALSE(q.next().focus);
    q.next() = FrameInput{};
    EXPECT_EQ(q.next().focus.value_or(""), "Normal1");
}

}  // namespace
}  // namespace ardessa
