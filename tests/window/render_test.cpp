// What a draw list looks like on both drawing paths: the screenshots' (the
// files' pixels scaled as they are copied) and the window's (images made at
// the output's size, drawn by the frame compositor), both in software here:
// sprites, frames, origins, texts, rectangles, placeholders, the letterbox.
#include <SDL.h>
#include <gtest/gtest.h>

#include "assets/catalog.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/text_painter.hpp"
#include "support/harness.hpp"
#include "window/software_output.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

constexpr std::uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kMagenta = 0xff00ff;

enum class Path { Screenshot, Window };

// A small assets folder: the fonts and two sprite images.
class SmallAssets {
protected:
    SmallAssets() {
        assets_ = dir_.path() / "assets";
        copy_fonts(assets_);
        // Sprite images at twice the logical size, as the forge writes them.
        write_sprite_png(assets_ / "sprites/Music.png", 112, 112, {kRed, kGreen});
        write_sprite_png(assets_ / "sprites/YesButton.png", 208, 88, {kBlue});
    }

    TempDir dir_;
    std::filesystem::path assets_;
};

class RenderTest : public SmallAssets, public ::testing::TestWithParam<Path> {
protected:
    Pixels render(const DrawList& list, int w = 960, int h = 640) {
        if (GetParam() == Path::Window) {
            SoftwareOutput out(assets_.string(), w, h);
            EXPECT_TRUE(out.ok());
            if (!out.ok()) return {};
            EXPECT_EQ(out.show(list), Presented::Whole);
            return out.pixels();
        }
        const auto out = dir_.path() / ("shot" + std::to_string(++shots_) + ".png");
        EXPECT_TRUE(render_png_scaled(list, art_list(), assets_.string(), out.string(), w, h));
        return read_png(out);
    }

    int shots_ = 0;
};

class Screenshot : public SmallAssets, public ::testing::Test {};

TEST_P(RenderTest, SpriteFrameIsTakenFromItsSlotOfTheStrip) {
    struct Case {
        int frame;
        std::uint32_t colour;
    };
    for (const Case c : {Case{0, kRed}, Case{1, kGreen}}) {
        SCOPED_TRACE(c.frame);
        DrawList list;
        list.sprite("Music", c.frame, 100, 200);
        const Pixels p = render(list);
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p.rgb(128, 228), c.colour);
        // Drawn at its logical 56 x 56, not at the image's 112 x 112.
        const Extent e = extent_of(p, 0, 0, 959, 639);
        EXPECT_EQ(e.x1, 100);
        EXPECT_EQ(e.y1, 200);
        EXPECT_EQ(e.x2, 155);
        EXPECT_EQ(e.y2, 255);
    }
}

TEST_P(RenderTest, SpriteIsPlacedByItsOrigin) {
    DrawList list;
    list.sprite("YesButton", 0, 300, 300);  // origin (52, 22), 104 x 44
    const Extent e = extent_of(render(list), 0, 0, 959, 639);
    EXPECT_EQ(e.x1, 248);
    EXPECT_EQ(e.y1, 278);
    EXPECT_EQ(e.x2, 351);
    EXPECT_EQ(e.y2, 321);
}

TEST_P(RenderTest, MissingOrDamagedImageIsAnOutlinedBoxOfTheCatalogueSize) {
    test::write_file(assets_ / "sprites/NoButton.png", "this is not a png");
    for (const char* name : {"Info", "NoButton"}) {  // Info has no file at all
        SCOPED_TRACE(name);
        DrawList list;
        const bool damaged = std::string(name) == "NoButton";
        const double x = damaged ? 480 : 24, y = damaged ? 320 : 500;
        list.sprite(name, 0, x, y);
        const Pixels p = render(list);
        const SpriteInfo* info = find_sprite(name);
        const int left = static_cast<int>(x) - info->origin_x, top = static_cast<int>(y) - info->origin_y;
        EXPECT_EQ(p.rgb(left, top + info->height / 2), kMagenta);
        EXPECT_EQ(p.rgb(left + info->width - 1, top + info->height / 2), kMagenta);
        EXPECT_EQ(p.rgb(left + info->width / 2, top + info->height - 1), kMagenta);
        EXPECT_EQ(p.rgb(left + info->width / 2, top + info->height / 2), 0u);
        const Extent e = extent_of(p, 0, 0, 959, 639);
        EXPECT_EQ(e.x1, left);
        EXPECT_EQ(e.x2, left + info->width - 1);
    }
}

TEST_P(RenderTest, TextIsAlignedByItsPointLineByLine) {
    struct Case {
        Align align;
        double x;
    };
    const Case cases[] = {{Align::Left, 100}, {Align::Center, 480}, {Align::Right, 800}};
    const int line_height = font_info(Font::Title).line_height;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        DrawList list;
        list.text("MMMM\nWW", c.x, 100, Font::Title, c.align, Color{255, 255, 255, 255});
        const Pixels p = render(list);
        const Extent first = extent_of(p, 0, 100, 959, 100 + line_height - 1);
        const Extent second = extent_of(p, 0, 100 + line_height, 959, 100 + 2 * line_height - 1);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        EXPECT_GT(first.x2 - first.x1, second.x2 - second.x1);  // two lines, not one
        for (const Extent& e : {first, second}) {
            switch (c.align) {
                case Align::Left:
                    EXPECT_NEAR(e.x1, c.x, 4);
                    break;
                case Align::Center:
                    EXPECT_NEAR(e.centre_x(), c.x, 2);
                    break;
                case Align::Right:
                    EXPECT_NEAR(e.x2 + 1, c.x, 4);
                    break;
            }
        }
        // Nothing drawn above the text's top.
        EXPECT_TRUE(extent_of(p, 0, 0, 959, 99).empty());
    }
}

TEST_P(RenderTest, TextTakesItsColour) {
    DrawList list;
    list.text("IIIIIIII", 100, 100, Font::Title, Align::Left, Color{0, 255, 0, 255});
    const Pixels p = render(list);
    const Extent e = extent_of(p, 0, 0, 959, 639);
    ASSERT_FALSE(e.empty());
    int green = 0;
    for (int y = e.y1; y <= e.y2; ++y)
        for (int x = e.x1; x <= e.x2; ++x) {
            EXPECT_EQ(p.rgb(x, y) & 0xff00ff, 0u);
            green += p.rgb(x, y) == kGreen;
        }
    EXPECT_GT(green, 20);
}

TEST_P(RenderTest, TextIsRasterisedAtTheOutputSizeNotEnlarged) {
    // At twice the size the text is twice as tall, and its edges stay as
    // sharp as at the normal size: few in-between pixels per solid one.
    const auto sharpness = [](const Pixels& p, const Extent& e) {
        int solid = 0, soft = 0;
        for (int y = e.y1; y <= e.y2; ++y)
            for (int x = e.x1; x <= e.x2; ++x) {
                const std::uint32_t v = p.rgb(x, y) & 0xff;
                if (v > 230)
                    ++solid;
                else if (v > 25)
                    ++soft;
            }
        return double(soft) / std::max(1, solid);
    };
    DrawList list;
    list.text("Keno 1 2 3", 100, 100, Font::Body, Align::Left, Color{255, 255, 255, 255});
    const Pixels small = render(list);
    const Pixels big = render(list, 1920, 1280);
    ASSERT_EQ(big.width, 1920);
    ASSERT_EQ(big.height, 1280);
    const Extent es = extent_of(small, 0, 0, small.width - 1, small.height - 1);
    const Extent eb = extent_of(big, 0, 0, big.width - 1, big.height - 1);
    EXPECT_NEAR(eb.y2 - eb.y1 + 1, 2.0 * (es.y2 - es.y1 + 1), 3);
    EXPECT_NEAR(eb.x1, 200, 4);
    EXPECT_LT(sharpness(big, eb), sharpness(small, es) * 1.25);
}

TEST_P(RenderTest, MissingFontDrawsBoxesInPlaceOfItsTexts) {
    std::filesystem::remove(assets_ / font_info(Font::Title).file);
    DrawList list;
    list.text("HELLO", 480, 200, Font::Title, Align::Center, Color{255, 255, 255, 255});
    list.text("still here", 100, 400, Font::Body, Align::Left, Color{255, 255, 255, 255});
    const Pixels p = render(list);
    const Extent box = extent_of(p, 0, 150, 959, 300);
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(p.rgb(box.x1, (box.y1 + box.y2) / 2), kMagenta);
    EXPECT_NEAR(box.centre_x(), 480, 2);
    // Texts in a font that is present are drawn as usual.
    const Extent body = extent_of(p, 0, 380, 959, 430);
    ASSERT_FALSE(body.empty());
    EXPECT_NE(p.rgb(body.x1, (body.y1 + body.y2) / 2), kMagenta);
}

TEST_P(RenderTest, RectanglesAreFilledAndBlended) {
    DrawList list;
    list.rect(10, 20, 60, 40, Color{0, 0, 255, 255});
    list.rect(200, 200, 100, 100, Color{255, 0, 0, 255});  // corners given in either order
    list.rect(300, 300, 340, 340, Color{255, 255, 255, 255});
    list.rect(300, 300, 340, 340, Color{0, 0, 0, 128});
    const Pixels p = render(list);
    EXPECT_EQ(p.rgb(10, 20), kBlue);
    EXPECT_EQ(p.rgb(59, 39), kBlue);
    EXPECT_EQ(p.rgb(60, 40), 0u);
    EXPECT_EQ(p.rgb(150, 150), kRed);
    const std::uint32_t grey = p.rgb(320, 320) & 0xff;
    EXPECT_GT(grey, 100u);
    EXPECT_LT(grey, 160u);
}

TEST_P(RenderTest, AnotherShapeIsLetterboxed) {
    DrawList list;
    list.rect(0, 0, 960, 640, Color{255, 255, 255, 255});
    const Pixels p = render(list, 1200, 640);
    EXPECT_EQ(p.rgb(60, 320), 0u);    // left bar
    EXPECT_EQ(p.rgb(1140, 320), 0u);  // right bar
    EXPECT_EQ(p.rgb(120, 320), 0xffffffu);
    EXPECT_EQ(p.rgb(1079, 320), 0xffffffu);
}

TEST_F(Screenshot, SameListGivesTheSameBytes) {
    DrawList list;
    list.sprite("Music", 1, 10, 10);
    list.sprite("Play", 2, 350, 360);  // missing: a placeholder
    list.text("Same bytes\nevery time", 480, 100, Font::Body, Align::Center, Color{250, 230, 120, 255});
    list.rect(0, 600, 960, 640, Color{20, 40, 60, 200});
    const auto a = dir_.path() / "a.png", b = dir_.path() / "b.png";
    ASSERT_TRUE(render_png(list, art_list(), assets_.string(), a.string()));
    ASSERT_TRUE(render_png(list, art_list(), assets_.string(), b.string()));
    const std::string bytes = read_file(a);
    EXPECT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes, read_file(b));
}

TEST_F(Screenshot, RenderedLinesAreCachedWithinABound) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextPainter painter(renderer, art_list(), assets_.string(), 4);
        const auto draw = [&](const std::string& text, Color colour = Color{255, 255, 255, 255}) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Text;
            c.name = text;
            c.color = colour;
            painter.draw(c);
        };
        draw("one\ntwo");  // two lines, two entries
        EXPECT_EQ(painter.cached(), 2u);
        draw("one");
        EXPECT_EQ(painter.cached(), 2u);
        draw("one", Color{255, 0, 0, 255});  // another colour is another entry
        EXPECT_EQ(painter.cached(), 3u);
        for (int i = 0; i < 20; ++i) draw("line " + std::to_string(i));
        EXPECT_EQ(painter.cached(), 4u);
        painter.set_scale(2.0f);  // new sizes: the old lines are of no use
        EXPECT_EQ(painter.cached(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(Screenshot, UnwritablePathIsAFailureNotACrash) {
    DrawList list;
    EXPECT_FALSE(render_png(list, art_list(), assets_.string(), (dir_.path() / "no/such/folder/x.png").string()));
}

INSTANTIATE_TEST_SUITE_P(Paths, RenderTest, ::testing::Values(Path::Screenshot, Path::Window),
                         [](const ::testing::TestParamInfo<Path>& i) {
                             return i.param == Path::Screenshot ? "Screenshot" : "Window";
                         });

}  // namespace
}  // namespace ardessa::test
