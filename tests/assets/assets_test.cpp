// The forged assets folder holds a file of the right size for everything the catalogue names.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_files.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

const std::filesystem::path kAssets = ARDESSA_ASSETS_DIR;

std::vector<std::string_view> catalogue_fonts() {
    std::vector<std::string_view> out;
    for (Font f : {Font::Body, Font::Title, Font::Meter}) out.push_back(font_info(f).file);
    return out;
}

TEST(Assets, EverySpriteHasItsFramesSideBySideAtTheAssetScale) {
    ASSERT_FALSE(all_sprites().empty());
    for (const auto& s : all_sprites()) {
        SCOPED_TRACE(s.name);
        auto size = png_size(kAssets / sprite_file(s.name));
        ASSERT_TRUE(size.has_value()) << "no readable PNG";
        EXPECT_EQ(size->first, s.frames * s.width * kAssetScale);
        EXPECT_EQ(size->second, s.height * kAssetScale);
    }
}

TEST(Assets, EverySoundMusicAndFontFileExistsAndIsNotEmpty) {
    EXPECT_TRUE(asset_problems(kAssets, all_sprites(), all_sounds(), catalogue_fonts()).empty());
    for (const auto& s : all_sounds()) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_TRUE(non_empty_file(kAssets / s.file));
    }
    for (auto f : catalogue_fonts()) EXPECT_TRUE(non_empty_file(kAssets / f)) << f;
}

TEST(Assets, AppIconsComeInEverySize) {
    for (int n : {16, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(n);
        auto size = png_size(kAssets / "icons" / ("ardessa-" + std::to_string(n) + ".png"));
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, std::make_pair(n, n));
    }
}

TEST(Assets, ACatalogueNameWithoutAFileIsReported) {
    const std::array<SpriteInfo, 1> absent = {SpriteInfo{"NoSuchSprite", 2, 10, 10, 0, 0}};
    const std::array<SoundInfo, 1> silent = {SoundInfo{"NoSuchSound", "sounds/NoSuchSound.wav", false}};
    const std::array<std::string_view, 1> no_font = {"fonts/NoSuchFont.ttf"};
    auto problems = asset_problems(kAssets, absent, silent, no_font);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "NoSuchSprite: no PNG");
    EXPECT_NE(problems[1].find("NoSuchSound"), std::string::npos);
    EXPECT_NE(problems[2].find("NoSuchFont"), std::string::npos);
}

TEST(Assets, AWrongSizeAnEmptyFileOrAFakePngIsReported) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sprites");
    std::filesystem::create_directories(dir.path() / "sounds");
    // A real PNG of one frame where the sprite has two.
    std::filesystem::copy_file(kAssets / sprite_file("Wheel"), dir.path() / sprite_file("Twin"));
    write_file(dir.path() / sprite_file("Fake"), "not an image at all, just text");
    write_file(dir.path() / "sounds/Empty.wav", "");
    const SpriteInfo wheel = *find_sprite("Wheel");
    const std::array<SpriteInfo, 3> sprites = {SpriteInfo{"Twin", wheel.frames * 2, wheel.width, wheel.height, 0, 0},
                                               SpriteInfo{"Fake", 1, 10, 10, 0, 0}, wheel};
    const std::array<SoundInfo, 1> sounds = {SoundInfo{"Empty", "sounds/Empty.wav", false}};
    std::filesystem::copy_file(kAssets / sprite_file("Wheel"), dir.path() / sprite_file("Wheel"));
    auto problems = asset_problems(dir.path(), sprites, sounds, {});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("Twin: ", 0), 0u);
    EXPECT_EQ(problems[1], "Fake: no PNG");
    EXPECT_EQ(problems[2].rfind("Empty: ", 0), 0u);
}

// The build lists the forge's outputs so that a file gone missing is made
// again: the list must hold every file the game loads.
TEST(Assets, TheBuildListsEveryForgedFileAsAnOutputOfTheForge) {
    std::set<std::string> listed;
    std::istringstream in(read_file(ARDESSA_FORGE_OUTPUTS_LIST));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            EXPECT_TRUE(listed.insert(line).second) << line << " listed twice";
        }
    }
    std::vector<std::string> wanted;
    for (const auto& s : all_sprites()) wanted.push_back(sprite_file(s.name));
    for (const auto& s : all_sounds()) wanted.emplace_back(s.file);
    for (auto f : catalogue_fonts()) wanted.emplace_back(f);
    for (int n : {16, 32, 48, 64, 128, 192, 256, 512}) wanted.push_back("icons/ardessa-" + std::to_string(n) + ".png");
    wanted.push_back("icons/ardessa-maskable-512.png");
    for (const auto& w : wanted) EXPECT_EQ(listed.count(w), 1u) << w << " is not a listed output";
    for (const auto& l : listed) EXPECT_TRUE(non_empty_file(kAssets / l)) << l << " listed but not forged";
}

}  // namespace
}  // namespace ardessa::test
