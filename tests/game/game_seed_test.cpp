// Seeding: `--seed N` gives the same generator every time; without it every
// bit of the generator's state comes from the system's entropy, so no two
// launches share a stream.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/game.hpp"
#include "platform/entropy.hpp"
#include "platform/headless/headless.hpp"
#include "support/null_storage.hpp"

namespace ardessa {
namespace {

struct Rig {
    HeadlessAudio audio;
    test::NullStorage storage;
    HeadlessLinks links;
    HeadlessApp app;
    Services services{audio, storage, links, app, "linux"};
    Game game;
    explicit Rig(std::optional<std::uint64_t> seed)
        : game(services, [](Game&, RoomId) { return std::unique_ptr<Room>(); }, seed) {}
};

TEST(GameSeed, AFixedSeedIsTheSameEveryTime) {
    EXPECT_EQ(Rig(42).game.startup_seed(), RngSeed::of_number(42));
    EXPECT_EQ(Rig(42).game.startup_seed(), Rig(42).game.startup_seed());
    EXPECT_NE(Rig(42).game.startup_seed(), Rig(43).game.startup_seed());
}

TEST(GameSeed, WithoutOneEveryWordOfTheKeyAndTheStreamIsFresh) {
    // Two launches: a word in common by chance is a 2^-32 event, so every one
    // must differ (a seed of 64 bits padded out would repeat six key words).
    Rig a(std::nullopt), b(std::nullopt);
    const RngSeed x = a.game.startup_seed().value(), y = b.game.startup_seed().value();
    for (std::size_t i = 0; i < x.key.size(); ++i) EXPECT_NE(x.key[i], y.key[i]) << "key word " << i;
    EXPECT_NE(static_cast<std::uint32_t>(x.stream), static_cast<std::uint32_t>(y.stream));
    EXPECT_NE(x.stream >> 32, y.stream >> 32);
}

TEST(GameSeed, TheSystemsEntropyFillsAsManyBytesAsAsked) {
    // More than getentropy gives at once, in parts.
    std::array<std::uint8_t, 600> a{}, b{};
    ASSERT_TRUE(read_seed_bytes(a));
    ASSERT_TRUE(read_seed_bytes(b));
    int same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i] ? 1 : 0;
    EXPECT_LT(same, 20);  // by chance about 600 / 256; a part left unfilled would be far more
}

}  // namespace
}  // namespace ardessa
