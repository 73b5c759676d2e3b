// The window's frame compositor, on a software renderer: unchanged frames
// are not drawn, changed ones only where they changed, and a frame drawn in
// part is pixel for pixel the frame a whole redraw gives.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "platform/runtime/frame_art.hpp"
#include "screens/rooms.hpp"
#include "support/harness.hpp"
#include "window/software_output.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

constexpr std::uint32_t kRed = 0xff0000, kGreen = 0x00ff00;

class FrameCompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = dir_.path() / "assets";
        copy_fonts(assets_);
        write_sprite_png(assets_ / "sprites/Music.png", 112, 112, {kRed, kGreen});
        write_sprite_png(assets_ / "sprites/YesButton.png", 208, 88, {0x0000ff});
    }
    DrawList scene(int music_frame) {
        DrawList l;
        l.rect(0, 0, 960, 640, Color{30, 60, 90, 255});
        l.sprite("Music", music_frame, 100, 200);
        l.text("CREDIT 500", 480, 40, Font::Title, Align::Center, Color{250, 230, 120, 255});
        l.rect(90, 190, 300, 300, Color{0, 0, 0, 100});  // over the sprite: redrawn with it
        return l;
    }

    TempDir dir_;
    std::filesystem::path assets_;
};

TEST_F(FrameCompositorTest, UnchangedFramesAreNotDrawnAndChangedOnesOnlyWhereTheyDiffer) {
    SoftwareOutput out(assets_.string());
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.show(scene(0)), Presented::Whole);  // the first frame
    EXPECT_EQ(out.show(scene(0)), Presented::Nothing);
    EXPECT_EQ(out.show(scene(0)), Presented::Nothing);
    const Pixels before = out.pixels();

    EXPECT_EQ(out.show(scene(1)), Presented::Part);
    ASSERT_EQ(out.compositor().redrawn().size(), 1u);
    const SDL_Rect r = out.compositor().redrawn()[0];
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 200);
    EXPECT_EQ(r.w, 56);
    EXPECT_EQ(r.h, 56);
    const Pixels part = out.pixels();
    EXPECT_NE(part.rgb(128, 228), before.rgb(128, 228));  // the other frame shows

    SoftwareOutput whole(assets_.string());
    ASSERT_EQ(whole.show(scene(1)), Presented::Whole);
    EXPECT_EQ(part.argb, whole.pixels().argb);

    // Told that its picture may be gone, it draws the same frame again whole.
    out.compositor().invalidate();
    EXPECT_EQ(out.show(scene(1)), Presented::Whole);
    EXPECT_EQ(out.pixels().argb, whole.pixels().argb);
}

// The window knows the art only as the list it is handed: a sprite of that
// list is drawn from the list's folder of images, by the list's size and
// origin; a name the list lacks draws nothing, though the game's catalogue
// has it and its image is in the folder.
TEST_F(FrameCompositorTest, DrawsTheArtOfTheListItIsHandedAndNoOther) {
    const std::array<SpriteInfo, 1> sprites = {SpriteInfo{"Square", 2, 20, 10, 10, 5}};
    const std::array<FontInfo, 1> fonts = {FontInfo{Font::Body, "fonts/DejaVuSans-Bold.ttf", 15, 22}};
    const ArtList art{sprites, {}, fonts, "images", ""};
    write_sprite_png(assets_ / "images/Square.png", 40, 20, {kRed, kGreen});
    SoftwareOutput out(art, assets_.string());
    ASSERT_TRUE(out.ok());
    DrawList l;
    l.sprite("Square", 1, 100, 100);  // from (90, 95) to (110, 105)
    l.sprite("Music", 0, 300, 300);
    out.show(l);
    const Pixels p = out.pixels();
    EXPECT_EQ(p.rgb(91, 96), kGreen);
    EXPECT_EQ(p.rgb(108, 103), kGreen);
    EXPECT_EQ(p.rgb(88, 100), 0u);
    EXPECT_EQ(p.rgb(100, 107), 0u);
    EXPECT_EQ(p.rgb(328, 328), 0u);
}

TEST_F(FrameCompositorTest, CommandsAddedRemovedOrReorderedRedrawWhereTheyAre) {
    SoftwareOutput out(assets_.string());
    ASSERT_TRUE(out.ok());
    DrawList base = scene(0);
    DrawList more = scene(0);
    more.sprite("YesButton", 0, 600, 400);  // origin at its centre
    DrawList swapped;
    swapped.rect(0, 0, 960, 640, Color{30, 60, 90, 255});
    swapped.rect(90, 190, 300, 300, Color{0, 0, 0, 100});
    swapped.sprite("Music", 0, 100, 200);  // now over the shade instead of under it
    swapped.text("CREDIT 500", 480, 40, Font::Title, Align::Center, Color{250, 230, 120, 255});
    for (const DrawList* list : {&base, &more, &base, &swapped, &more}) {
        out.show(*list);
        SoftwareOutput whole(assets_.string());
        whole.show(*list);
        EXPECT_EQ(out.pixels().argb, whole.pixels().argb);
    }
}

TEST_F(FrameCompositorTest, WithoutACanvasTextureChangedFramesAreDrawnWhole) {
    // 1100 x 640: letterboxed, so the bars are drawn too.
    SoftwareOutput direct(assets_.string(), 1100, 640, false), kept(assets_.string(), 1100, 640);
    ASSERT_TRUE(direct.ok());
    for (int frame : {0, 0, 1, 1, 0}) {
        const Presented p = direct.show(scene(frame));
        kept.show(scene(frame));
        EXPECT_NE(p, Presented::Part);
        EXPECT_EQ(direct.pixels().argb, kept.pixels().argb);
    }
    EXPECT_EQ(direct.show(scene(0)), Presented::Nothing);
}

// A background of the canvas's size, at the files' double size: its left
// and right edges one colour, everything else another.
void write_background(const std::filesystem::path& path, std::uint32_t sides, std::uint32_t rest) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff000000u | rest);
    for (const SDL_Rect r : {SDL_Rect{0, 0, 60, 1280}, SDL_Rect{1860, 0, 60, 1280}})
        SDL_FillRect(s, &r, 0xff000000u | sides);
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
}

std::uint32_t shaded(double r, double g, double b) {
    const auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(v * kBarShade)); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 2) return false;
    return true;
}

TEST_F(FrameCompositorTest, TheBarsAreADarkToneOfTheBackgroundsEdgesBesideThem) {
    write_background(assets_ / "sprites/BgGame.png", 0xc86432, 0x2850a0);
    DrawList game;
    game.sprite("BgGame", 0, 0, 0);
    game.rect(100, 100, 200, 200, Color{255, 255, 255, 255});
    // The top and bottom edges are the rest's colour but for the corners,
    // 60 of every 1920 pixels at each end.
    const double f = 120.0 / 1920;
    const std::uint32_t side_tone = shaded(0xc8, 0x64, 0x32);
    const std::uint32_t end_tone =
        shaded(0xc8 * f + 0x28 * (1 - f), 0x64 * f + 0x50 * (1 - f), 0x32 * f + 0xa0 * (1 - f));
    struct Case {
        int w, h;
        bool keep_canvas;
        int bar_x, bar_y;  // a pixel in a bar
        std::uint32_t tone;
    } cases[] = {
        {1200, 640, true, 20, 320, side_tone},    {1200, 640, true, 1180, 600, side_tone},
        {1200, 640, false, 20, 320, side_tone},   {960, 800, true, 480, 20, end_tone},
        {960, 800, true, 10, 790, end_tone},      {1920, 1400, true, 960, 10, end_tone},
        {2200, 1280, true, 2190, 640, side_tone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.keep_canvas ? "" : ", no canvas texture"));
        SoftwareOutput out(assets_.string(), c.w, c.h, c.keep_canvas);
        ASSERT_TRUE(out.ok());
        out.show(game);
        const Pixels p = out.pixels();
        EXPECT_TRUE(near(p.rgb(c.bar_x, c.bar_y), c.tone)) << std::hex << p.rgb(c.bar_x, c.bar_y) << " " << c.tone;
        const SDL_Color bar = out.compositor().bar_colour();
        EXPECT_EQ(static_cast<std::uint32_t>(bar.r << 16 | bar.g << 8 | bar.b), p.rgb(c.bar_x, c.bar_y));
        // The canvas itself is untouched: its edge is the background's own.
        const CanvasRect r = canvas_rect(c.w, c.h);
        EXPECT_EQ(p.rgb(r.x + 1, r.y + r.h / 2), 0xc86432u);
        // A frame that changes nothing of the background keeps the bars.
        DrawList moved = game;
        moved.rect(300, 300, 320, 320, Color{0, 0, 0, 255});
        EXPECT_EQ(out.show(moved), c.keep_canvas ? Presented::Part : Presented::Whole);
        EXPECT_TRUE(near(out.pixels().rgb(c.bar_x, c.bar_y), c.tone));
    }
    // A screen with no image over the whole canvas, or one that cannot be
    // loaded, has black bars.
    std::filesystem::remove(assets_ / "sprites/BgHelp.png");
    for (const DrawList& list : {scene(0), [] {
                                     DrawList l;
                                     l.sprite("BgHelp", 0, 0, 0);
                                     return l;
                                 }()}) {
        SoftwareOutput out(assets_.string(), 1200, 640);
        ::testing::internal::CaptureStderr();
        out.show(list);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.pixels().rgb(20, 320), 0u);
    }
}

TEST_F(FrameCompositorTest, ArtIsMadeAtTheOutputsScaleAndCopiedPixelForPixel) {
    // 1440 x 960: one and a half output pixels per canvas pixel. The two-frame
    // 112 x 112 image becomes 84 x 84 frames placed at whole pixels, with hard
    // edges: nothing is blended in at the border.
    for (const double x : {100.0, 101.0}) {
        SCOPED_TRACE(x);
        SoftwareOutput out(assets_.string(), 1440, 960);
        ASSERT_TRUE(out.ok());
        DrawList l;
        l.sprite("Music", 1, x, 200);
        out.show(l);
        EXPECT_EQ(out.compositor().scale(), 1.5);
        const Pixels p = out.pixels();
        const Extent e = extent_of(p, 0, 0, 1439, 959);
        const int left = static_cast<int>(std::lround(x * 1.5));
        EXPECT_EQ(e.x1, left);
        EXPECT_EQ(e.x2, left + 83);
        EXPECT_EQ(e.y1, 300);
        EXPECT_EQ(e.y2, 383);
        for (int k = 0; k < 84; ++k) {
            EXPECT_EQ(p.rgb(left + k, 300), kGreen);
            EXPECT_EQ(p.rgb(left + k, 383), kGreen);
            EXPECT_EQ(p.rgb(left, 300 + k), kGreen);
            EXPECT_EQ(p.rgb(left + 83, 300 + k), kGreen);
        }
    }
}

TEST_F(FrameCompositorTest, TheScreensImagesAreLoadedAndTheOthersReleased) {
    SoftwareOutput out(assets_.string());
    ASSERT_TRUE(out.ok());
    const std::vector<std::string> title = {"Music", "YesButton"}, other = {"YesButton"};
    // What the first frame draws is there at once; the rest comes later.
    DrawList first;
    first.sprite("Music", 0, 0, 0);
    out.compositor().use_sprites(title, &first);
    EXPECT_TRUE(out.compositor().sprites().holds("Music"));
    out.compositor().finish_loading();
    EXPECT_TRUE(out.compositor().sprites().holds("YesButton"));
    out.compositor().use_sprites(other);
    out.compositor().finish_loading();
    EXPECT_FALSE(out.compositor().sprites().holds("Music"));
    EXPECT_TRUE(out.compositor().sprites().holds("YesButton"));
    // A sprite drawn that the screen did not list still loads, and is drawn.
    DrawList l;
    l.sprite("Music", 1, 100, 200);
    out.show(l);
    EXPECT_TRUE(out.compositor().sprites().holds("Music"));
    EXPECT_EQ(out.pixels().rgb(128, 228), kGreen);
}

TEST_F(FrameCompositorTest, AfterTheDeviceIsLostEverythingIsRemadeAndDrawnWhole) {
    SoftwareOutput out(assets_.string());
    ASSERT_TRUE(out.ok());
    out.compositor().use_sprites(std::vector<std::string>{"Music"});
    out.compositor().finish_loading();
    out.show(scene(0));
    const Pixels before = out.pixels();
    out.compositor().device_lost();
    out.compositor().finish_loading();
    EXPECT_TRUE(out.compositor().sprites().holds("Music"));
    EXPECT_EQ(out.show(scene(0)), Presented::Whole);
    EXPECT_EQ(out.pixels().argb, before.argb);
}

// The real game, played through every screen and a whole draw at the
// fastest speed, shown frame by frame in part and compared with whole
// redraws of the same frames, at several output sizes.
void play(Harness& h, const std::function<void()>& after_frame) {
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            after_frame();
        }
    };
    frames(20);  // the title screen, its button animating
    h.touch("Play");
    frames(10);  // the welcome message
    h.touch("MessageBox");
    frames(8);
    h.touch("Go");
    frames(4);
    h.touch("BetMax");
    frames(1);
    for (int k = 1; k <= 10; ++k) {
        h.touch(290 + 65 * (k - 1) + 29, 100 + 23);
        frames(1);
    }
    h.touch("StartRoll");
    for (int i = 0; i < 400 && (i < 5 || h.state().ispicking != 0); ++i) frames(1);
    frames(10);  // settled: the crown, the paid row
    h.touch("QuickPick");
    frames(30);
    h.touch("HomeButton");
    frames(3);
    h.touch("Info");
    frames(3);
}

TEST(FrameCompositorGame, FramesDrawnInPartAreExactlyWholeRedraws) {
    struct Case {
        int w, h;
        int every;  // compare every n-th changed frame
    };
    for (const Case c : {Case{960, 640, 1}, Case{1200, 800, 5}, Case{1100, 640, 7}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SoftwareOutput part(ARDESSA_ASSETS_DIR, c.w, c.h), whole(ARDESSA_ASSETS_DIR, c.w, c.h);
        ASSERT_TRUE(part.ok());
        ASSERT_TRUE(whole.ok());
        HarnessOptions options;
        options.seed = 5;
        options.save_text = "[prefs]\nspeedpick=3\n";
        Harness h(options);
        std::optional<RoomId> room;
        int parts = 0, compared = 0, small = 0, mismatches = 0;
        play(h, [&] {
            if (h.game().room_id() != room) {
                room = h.game().room_id();
                part.compositor().use_sprites(room_sprites(*room), &h.game().draw_list());
            }
            const Presented p = part.show(h.game().draw_list());
            if (p == Presented::Nothing) return;
            if (p == Presented::Part) {
                ++parts;
                long long area = 0;
                for (const SDL_Rect& r : part.compositor().redrawn()) area += static_cast<long long>(r.w) * r.h;
                if (area * 10 < static_cast<long long>(c.w) * c.h) ++small;
            }
            if (parts % c.every != 0 && p == Presented::Part) return;
            whole.compositor().invalidate();
            ASSERT_EQ(whole.show(h.game().draw_list()), Presented::Whole);
            ++compared;
            if (part.pixels().argb != whole.pixels().argb && ++mismatches <= 3)
                ADD_FAILURE() << "frame " << h.game().frame() << " in " << h.room().name()
                              << " differs from a whole redraw";
        });
        EXPECT_EQ(mismatches, 0);
        // The partial path was really taken, mostly on small regions.
        EXPECT_GT(parts, 150);
        EXPECT_GT(small, parts / 2);
        EXPECT_GT(compared, 40);
    }
}

}  // namespace
}  // namespace ardessa::test
