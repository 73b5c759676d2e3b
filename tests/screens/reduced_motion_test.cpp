// Reduced motion: a big win's show keeps its banner and count-up, still, for
// as long as ever, and drops what falls, sweeps and twinkles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "play/play_fixture.hpp"
#include "screens/game/celebration.hpp"

namespace ardessa::test {
namespace {

struct Show {
    std::set<std::string> sprites;
    std::vector<std::string> amounts;  // the banner's text, frame by frame
    int frames = 0;
};

Show big_win(bool reduced) {
    Table t;
    t.h.game().set_reduced_motion(reduced);
    t.ready(1, {1, 2, 3, 4, 5});
    t.start().set_number_source(feed(draw_of({1, 2, 3, 4, 5})));
    t.tap("StartRoll");
    for (int i = 0; i < 400 && t.s().ispicking == 1; ++i) t.h.frames(1);
    Show out;
    const auto* c = t.h.room().find_as<Celebration>(std::string(kCelebrationName));
    for (int i = 0; i < 600 && c->tier() != CelebrationTier::None; ++i) {
        ++out.frames;
        for (const DrawCommand& d : t.h.draw()) {
            if (d.kind == DrawCommand::Kind::Sprite) out.sprites.insert(d.name);
            if (d.kind == DrawCommand::Kind::Text && d.name.ends_with("CREDITS")) out.amounts.push_back(d.name);
        }
        t.h.frames(1);
    }
    return out;
}

TEST(ReducedMotion, ABigWinKeepsItsBannerAndCountUpWithoutWhatMoves) {
    const Show full = big_win(false);
    const Show still = big_win(true);
    EXPECT_EQ(still.frames, full.frames) << "the show's length changed";
    for (const char* moving : {"WinCoin", "WinSpark", "WinRays", "HitBurst"}) {
        EXPECT_TRUE(full.sprites.count(moving)) << moving << " not in the full show";
        EXPECT_FALSE(still.sprites.count(moving)) << moving << " in the reduced show";
    }
    EXPECT_TRUE(still.sprites.count("WinBanner"));
    ASSERT_GT(still.amounts.size(), 2u);
    EXPECT_NE(still.amounts.front(), still.amounts.back()) << "no count-up";
    EXPECT_EQ(still.amounts.back(), full.amounts.back());
}

}  // namespace
}  // namespace ardessa::test
