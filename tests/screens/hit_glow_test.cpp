// The glow over hit numbers: on view exactly while a number is Hit, drawn
// over its tile and marker, flaring when hit and then breathing in step.
#include "screens/game/hit_glow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "play/play_fixture.hpp"
#include "screens/board_places.hpp"

namespace ardessa::test {
namespace {

using Spot = std::pair<double, double>;

std::set<Spot> glows(const std::vector<DrawCommand>& draw) {
    std::set<Spot> out;
    for (const DrawCommand& c : draw)
        if (c.kind == DrawCommand::Kind::Sprite && c.name == kHitGlowName) out.insert({c.x, c.y});
    return out;
}

std::set<Spot> hit_tiles(const GameState& s) {
    std::set<Spot> out;
    for (int k = 1; k <= kNumbers; ++k) {
        if (s.n[static_cast<std::size_t>(k)] != Hit) continue;
        const Point p = tile_position(k);
        out.insert({p.x, p.y});
    }
    return out;
}

struct GlowTable : Table {
    GlowTable() { s().speedpick = 3; }
    // One frame, then the glows drawn must be exactly the hit tiles.
    void frame_checked(const std::string& what) {
        h.frames(1);
        ASSERT_EQ(glows(h.draw()), hit_tiles(s())) << what << " at frame " << now();
        ++checked;
        if (!hit_tiles(s()).empty()) ++with_hits;
    }
    void tap_checked(const std::string& name) {
        h.touch(name);
        frame_checked(name);
    }
    void run_checked(const std::string& what, int frames) {
        for (int i = 0; i < frames; ++i) frame_checked(what);
    }
    int checked = 0, with_hits = 0;
};

TEST(HitGlow, OnViewExactlyWhileNumbersAreHit) {
    GlowTable t;
    t.tap_checked("BetOne");
    for (int k : {1, 12, 23, 34, 45, 50, 55}) t.tap_checked(tile(k));
    t.draw_numbers(draw_of({12, 45, 50, 55}));
    t.tap_checked("StartRoll");
    // Each hit glows from the very frame its number turns Hit.
    while (t.s().ispicking == 1) {
        const auto before = hit_tiles(t.s());
        t.frame_checked("the draw");
        if (t.checked > 2000) FAIL() << "the draw never ended";
        (void)before;
    }
    EXPECT_EQ(hit_tiles(t.s()).size(), 4u);
    t.run_checked("settled", 400);  // they stay, after the show has ended too
    EXPECT_EQ(glows(t.h.draw()).size(), 4u);

    // START again: the hits become marks, the glows go in that frame.
    t.draw_numbers(draw_of({1, 23}));
    t.tap_checked("StartRoll");
    EXPECT_TRUE(glows(t.h.draw()).empty());
    while (t.s().ispicking == 1) t.frame_checked("the second draw");
    EXPECT_EQ(glows(t.h.draw()).size(), 2u);

    // A re-bet leaves the hits on view; unmarking one takes its glow away.
    t.tap_checked("BetMax");
    EXPECT_EQ(glows(t.h.draw()).size(), 2u);
    t.tap_checked(tile(23));
    EXPECT_EQ(glows(t.h.draw()).size(), 1u);
    // Quick Pick clears the board at once.
    t.tap_checked("QuickPick");
    EXPECT_TRUE(glows(t.h.draw()).empty());
    t.run_checked("quick pick", 20);

    // Erase clears them too.
    t.draw_numbers(draw_of({}));
    for (int i = 0; i < 3 && hit_tiles(t.s()).empty(); ++i) {
        // Draw the numbers Quick Pick placed, so some of them hit.
        std::vector<int> marked;
        for (int k = 1; k <= kNumbers; ++k)
            if (t.s().n[static_cast<std::size_t>(k)] == Marked) marked.push_back(k);
        t.draw_numbers(draw_of(marked));
        t.tap_checked("StartRoll");
        while (t.s().ispicking == 1) t.frame_checked("the third draw");
    }
    ASSERT_FALSE(hit_tiles(t.s()).empty());
    t.tap_checked("BetOne");
    t.tap_checked("Erase");
    EXPECT_TRUE(glows(t.h.draw()).empty());
    EXPECT_GT(t.with_hits, 400);
}

TEST(HitGlow, LiesOverTheTileAndMarkerAndLeavesTheirFramesAlone) {
    Table t;
    t.s().speedpick = 3;
    t.bet(1);
    t.mark({5, 6});
    t.draw_numbers(draw_of({5}));
    t.tap("StartRoll");
    ASSERT_TRUE(t.until_settled());
    EXPECT_EQ(t.frame_of(tile(5)), Hit);  // the tile shows its own hit look
    EXPECT_EQ(t.h.room().find_all("Wheel").size(), 2u);
    const auto& draw = t.h.draw();
    const Point p = tile_position(5), m = marker_position(5);
    auto at = [&](const std::string& name, double x, double y) {
        for (std::size_t i = 0; i < draw.size(); ++i)
            if (draw[i].name == name && draw[i].x == x && draw[i].y == y) return static_cast<long>(i);
        return -1L;
    };
    const long tile_at = at(tile(5), p.x, p.y), marker_at = at("Wheel", m.x, m.y),
               glow_at = at(std::string(kHitGlowName), p.x, p.y);
    ASSERT_GE(tile_at, 0);
    ASSERT_GE(marker_at, 0);
    ASSERT_GE(glow_at, 0);
    EXPECT_GT(glow_at, tile_at);
    EXPECT_GT(glow_at, marker_at);
    EXPECT_EQ(draw[static_cast<std::size_t>(marker_at)].frame, 1);
    // The glow takes no touches: a touch on the hit tile still reaches it
    // (after the re-bet it unmarks the number).
    t.tap("BetOne");
    t.effects();
    t.tap_tile(5);
    EXPECT_EQ(t.s().n[5], Blank);
    EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
}

TEST(HitGlow, FlaresThenBreathesInStepWithTheOthers) {
    // Sprite frames 12 to 15 are the flare, 0 to 11 one breath of 48 game frames.
    struct Case {
        long long hit_at, now;
        int frame;
    } cases[] = {
        {100, 100, 12}, {100, 103, 12}, {100, 104, 13}, {100, 115, 15},  // the flare, 16 frames
        {100, 116, 0},  {100, 143, 0},                                   // bright until the breath comes round
        {100, 144, 0},  {100, 148, 1},  {100, 191, 11}, {100, 192, 0},   // then the shared breath
        {130, 144, 15}, {130, 146, 0},  {130, 148, 1},  {130, 191, 11},  // joins as the breath begins
        {120, 135, 15}, {120, 136, 0},  {120, 143, 0},  {120, 148, 1},   // waits for the next one
        {0, 0, 12},     {-1000, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hit_at) + " -> " + std::to_string(c.now));
        EXPECT_EQ(hit_glow_frame(c.hit_at, c.now), c.frame);
    }
}

}  // namespace
}  // namespace ardessa::test
