// The first frame's background read while the video system starts: the
// image made from it is the one made from the file, and nothing else is
// taken from it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/catalog.hpp"
#include "platform/sdl/sprite_store.hpp"

namespace ardessa {
namespace {

bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                        static_cast<const char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                        static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) != 0)
            return false;
    return true;
}

TEST(ImageReadAhead, TheImageMadeFromItIsTheFilesAtEveryScale) {
    // The title's background has no alpha in its file, a button has: both
    // kinds, halved, copied at their own size, and at sizes of their own.
    for (const char* name : {"BgTitle", "Play"}) {
        const SpriteInfo* info = find_sprite(name);
        ASSERT_NE(info, nullptr) << name;
        for (double scale : {1.0, 2.0, 1.25, 0.75}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
            ImageReadAhead ahead(art_list(), ARDESSA_ASSETS_DIR, *info);
            const SpriteStore::Decoded read = SpriteStore::decode(art_list(), ARDESSA_ASSETS_DIR, *info, scale);
            const SpriteStore::Decoded made = SpriteStore::decode(art_list(), ARDESSA_ASSETS_DIR, *info, scale, &ahead);
            ASSERT_TRUE(read.surface) << read.error;
            ASSERT_TRUE(made.surface) << made.error;
            EXPECT_TRUE(same_pixels(read.surface.get(), made.surface.get()));
            // Taken once: the next decoding reads the file as ever.
            EXPECT_FALSE(ahead.take(*info));
        }
        // The file's own pixels (the screenshots') are the file's, in its own format.
        ImageReadAhead ahead(art_list(), ARDESSA_ASSETS_DIR, *info);
        const SpriteStore::Decoded own = SpriteStore::decode(art_list(), ARDESSA_ASSETS_DIR, *info, 0, &ahead);
        const SpriteStore::Decoded read = SpriteStore::decode(art_list(), ARDESSA_ASSETS_DIR, *info, 0);
        EXPECT_TRUE(same_pixels(own.surface.get(), read.surface.get()));
        EXPECT_TRUE(ahead.take(*info));
    }
}

TEST(ImageReadAhead, OnlyItsOwnImageIsTakenFromIt) {
    const SpriteInfo* background = find_sprite("BgTitle");
    const SpriteInfo* button = find_sprite("Play");
    ASSERT_TRUE(background && button);
    ImageReadAhead ahead(art_list(), ARDESSA_ASSETS_DIR, *background);
    EXPECT_FALSE(ahead.take(*button));
    const std::vector<SpriteStore::Decoded> made =
        SpriteStore::decode_all(art_list(), ARDESSA_ASSETS_DIR, {button, background}, 1.0, 2, &ahead);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].info, button);
    EXPECT_EQ(made[1].info, background);
    EXPECT_TRUE(made[0].surface && made[1].surface);
    EXPECT_FALSE(ahead.take(*background));
}

TEST(ImageReadAhead, AFileThatCannotBeReadIsSaidAsEver) {
    // Read ahead from a folder without it: the decoding reads the file
    // itself where it is, and from a folder without it says why.
    const SpriteInfo* info = find_sprite("BgTitle");
    ASSERT_NE(info, nullptr);
    {
        ImageReadAhead ahead(art_list(), "/nonexistent-assets", *info);
        const SpriteStore::Decoded made = SpriteStore::decode(art_list(), ARDESSA_ASSETS_DIR, *info, 1.0, &ahead);
        EXPECT_TRUE(made.surface) << made.error;
    }
    ImageReadAhead ahead(art_list(), "/nonexistent-assets", *info);
    const SpriteStore::Decoded missing = SpriteStore::decode(art_list(), "/nonexistent-assets", *info, 1.0, &ahead);
    EXPECT_FALSE(missing.surface);
    EXPECT_FALSE(missing.error.empty());
    // Never taken: its pixels are freed with it.
    ImageReadAhead unused(art_list(), ARDESSA_ASSETS_DIR, *info);
}

}  // namespace
}  // namespace ardessa
