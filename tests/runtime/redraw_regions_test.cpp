// What a front end redraws between two frames: only the rectangles of the
// commands that are not matched, in order, by equal commands of the other
// frame; merged where they meet, clipped to the canvas, and the whole canvas
// once they cost as much.
#include "platform/runtime/redraw_regions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ardessa {
namespace {

const PixelRect kCanvas{0, 0, 960, 640};

// A frame: sprites by name, each drawn where its rectangle says.
struct Frame {
    std::vector<DrawCommand> commands;
    std::vector<PixelRect> bounds;
    Frame& add(const std::string& name, PixelRect r, int frame = 0) {
        DrawCommand c;
        c.name = name;
        c.frame = frame;
        c.x = r.x;
        c.y = r.y;
        commands.push_back(c);
        bounds.push_back(r);
        return *this;
    }
};

std::vector<PixelRect> changed(const Frame& was, const Frame& now) {
    return changed_regions(was.commands, was.bounds, now.commands, now.bounds, kCanvas);
}

Frame screen() {
    return Frame()
        .add("Bg", kCanvas)
        .add("A", {100, 100, 40, 40})
        .add("B", {500, 100, 40, 40})
        .add("C", {100, 500, 40, 40});
}

TEST(RedrawRegions, EqualFramesRedrawNothing) { EXPECT_TRUE(changed(screen(), screen()).empty()); }

TEST(RedrawRegions, OnlyWhatDiffersIsRedrawnWhereverTheListsDiffer) {
    struct Case {
        const char* what;
        Frame now;
        std::vector<PixelRect> want;
    };
    const Case cases[] = {
        {"a command with another frame: its rectangle",
         Frame()
             .add("Bg", kCanvas)
             .add("A", {100, 100, 40, 40})
             .add("B", {500, 100, 40, 40}, 1)
             .add("C", {100, 500, 40, 40}),
         {{500, 100, 40, 40}}},
        {"a command moved: where it was and where it is, apart",
         Frame()
             .add("Bg", kCanvas)
             .add("A", {100, 100, 40, 40})
             .add("B", {700, 300, 40, 40})
             .add("C", {100, 500, 40, 40}),
         {{500, 100, 40, 40}, {700, 300, 40, 40}}},
        {"a command added in the middle: its rectangle alone",
         Frame()
             .add("Bg", kCanvas)
             .add("A", {100, 100, 40, 40})
             .add("New", {300, 300, 20, 20})
             .add("B", {500, 100, 40, 40})
             .add("C", {100, 500, 40, 40}),
         {{300, 300, 20, 20}}},
        {"a command removed: its rectangle alone",
         Frame().add("Bg", kCanvas).add("A", {100, 100, 40, 40}).add("C", {100, 500, 40, 40}),
         {{500, 100, 40, 40}}},
        {"a command moved a little: one rectangle over both places",
         Frame()
             .add("Bg", kCanvas)
             .add("A", {100, 100, 40, 40})
             .add("B", {504, 100, 40, 40})
             .add("C", {100, 500, 40, 40}),
         {{500, 100, 44, 40}}},
        {"a command partly off the canvas: clipped to it",
         Frame()
             .add("Bg", kCanvas)
             .add("A", {100, 100, 40, 40})
             .add("B", {940, 620, 40, 40})
             .add("C", {100, 500, 40, 40}),
         {{500, 100, 40, 40}, {940, 620, 20, 20}}},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> got = changed(screen(), c.now);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST(RedrawRegions, RectanglesThatNearlyMeetAreRedrawnAsOne) {
    // Two 40 x 40 changes 8 pixels apart: their union wastes less than the
    // slack, so one rectangle; 400 pixels apart, two.
    Frame near = screen(), far = screen();
    near.add("D", {100, 148, 40, 40});
    near.add("E", {100, 196, 40, 40});
    far.add("D", {100, 148, 40, 40});
    far.add("E", {100, 588, 40, 40});
    EXPECT_EQ(changed(screen(), near), (std::vector<PixelRect>{{100, 148, 40, 88}}));
    EXPECT_EQ(changed(screen(), far).size(), 2u);
}

TEST(RedrawRegions, ManyOrLargeRegionsCostAsMuchAsTheWholeCanvas) {
    EXPECT_FALSE(cheaper_whole({}, kCanvas));
    EXPECT_FALSE(cheaper_whole({{0, 0, 960, 380}}, kCanvas));  // 59 % of it
    EXPECT_TRUE(cheaper_whole({{0, 0, 960, 400}}, kCanvas));   // 62 %
    std::vector<PixelRect> many;
    for (int i = 0; i < 24; ++i) many.push_back({i * 40, 0, 10, 10});
    EXPECT_FALSE(cheaper_whole(many, kCanvas));
    many.push_back({0, 600, 10, 10});
    EXPECT_TRUE(cheaper_whole(many, kCanvas));
}

TEST(RedrawRegions, TheBackgroundChangedRedrawsTheWholeCanvas) {
    Frame now = screen();
    now.commands[0].name = "OtherBg";
    const std::vector<PixelRect> got = changed(screen(), now);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], kCanvas);
    EXPECT_TRUE(cheaper_whole(got, kCanvas));
}

}  // namespace
}  // namespace ardessa
