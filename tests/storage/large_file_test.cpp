// A save file far larger than any the game writes: read piece by piece, its
// game values kept, the whole file kept aside, the save made small again.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/storage/ini_storage.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

IniOptions game_keys(std::size_t whole_limit) {
    IniOptions o;
    o.keys = {{"prefs", "denom"}, {"fakemoney", "credit"}, {"fakemoney", "wins"}, {"stats", "ball2"}};
    o.whole_limit = whole_limit;
    return o;
}

std::string big_text(int filler_lines) {
    std::string t = "; my notes\n[prefs]\ndenom=5\n[junk]\n";
    for (int i = 0; i < filler_lines; ++i) t += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    t += "[fakemoney]\ncredit=123.45\n";
    for (int i = 0; i < filler_lines; ++i) t += "; more filler " + std::to_string(i) + "\n";
    t += "wins=3\n[stats]\nball2=-1.5\n[fakemoney]\ncredit=99.5\n";  // the last credit counts
    return t;
}

TEST(LargeSaveFile, OnlyTheGamesKeysAreKeptAndTheWholeFileStaysAside) {
    TempDir dir;
    const fs::path path = dir.path() / "savedata.ini";
    const std::string text = big_text(20000);
    write_file(path, text);
    ASSERT_EQ(fs::file_size(path), text.size());

    SaveWriter writer(SaveWriter::Mode::Inline);
    IniStorage s(path, writer, game_keys(64 * 1024));
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.read("prefs", "denom"), 5);
    EXPECT_EQ(s.read("fakemoney", "credit"), 99.5);
    EXPECT_EQ(s.read("fakemoney", "wins"), 3);
    EXPECT_EQ(s.read("stats", "ball2"), -1.5);
    EXPECT_FALSE(s.contains("junk", "k7"));

    fs::path aside;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("savedata.ini.large-")) aside = e.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(read_file(aside), text);
    // The rewrite is small and holds the values (and their sections) alone.
    const std::string now = read_file(path);
    EXPECT_LT(now.size(), 200u);
    EXPECT_EQ(IniStorage(path).read("fakemoney", "credit"), 99.5);
    EXPECT_EQ(IniStorage(path).read("stats", "ball2"), -1.5);
}

TEST(LargeSaveFile, AMillionCopiesOfAKeyKeepOnlyTheLast) {
    TempDir dir;
    const fs::path path = dir.path() / "savedata.ini";
    std::string text = "[fakemoney]\n";
    for (int i = 0; i < 200000; ++i) text += "credit=" + std::to_string(i) + "\n[fakemoney]\n";
    write_file(path, text);
    SaveWriter writer(SaveWriter::Mode::Inline);
    IniStorage s(path, writer, game_keys(64 * 1024));
    EXPECT_EQ(s.read("fakemoney", "credit"), 199999);
    EXPECT_EQ(s.render(), "[fakemoney]\ncredit=199999\n");
}

TEST(LargeSaveFile, ReadingPieceByPieceAgreesWithReadingItWhole) {
    std::mt19937 rng(7);
    const std::string samples[] = {
        big_text(50),
        "\xEF\xBB\xBF[fakemoney]\r\ncredit=5\r\n[stats]\r\nball2=1\r\n",
        "[fakemoney]\rcredit=5\rwins=2",
        "[fakemoney]\ncredit=5\n\x01\x02garbage\nwins=2\n",
        "credit=1\n",
        "",
    };
    for (const auto& text : samples) {
        const IniDocument whole = IniDocument::parse(text);
        for (int round = 0; round < 20; ++round) {
            IniDocument::Reader reader;
            std::size_t at = 0;
            while (at < text.size()) {
                const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 7)(rng);
                reader.feed(std::string_view(text).substr(at, n));
                at += n;
            }
            const IniDocument pieces = reader.finish();
            ASSERT_EQ(pieces.render(), whole.render()) << text.substr(0, 40);
            EXPECT_EQ(pieces.read("fakemoney", "credit"), whole.read("fakemoney", "credit"));
            EXPECT_EQ(pieces.census().ours, whole.census().ours);
            EXPECT_EQ(pieces.census().binary, whole.census().binary);
        }
    }
}

}  // namespace
}  // namespace ardessa
