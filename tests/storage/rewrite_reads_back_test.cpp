// A rewrite of the save reads back as the game wrote it, whatever lines it
// left out: the next start must neither take the new first bytes for an
// encoding mark, nor a CR inside a line for the file's line ending. (Cases
// the save file fuzzer found.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/storage/ini_document.hpp"
#include "platform/storage/ini_storage.hpp"
#include "state/save_file.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

IniOptions game_options() {
    IniOptions o;
    o.keys = SaveFile::key_pairs();
    return o;
}

TEST(RewriteReadsBack, TheNextStartReadsWhatTheGameRewrote) {
    // Marked as UTF-16 but not UTF-16 at all (an odd length does not
    // decode): read as text, and the game's keys are appended as text.
    std::string marked_text = "\xFF\xFE\n[fakemoney]\ncredit=250\n[prefs]\nfirstlaunch=3\n";
    if (marked_text.size() % 2 == 0) marked_text += "\n";
    const struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        // The binary first line goes; a CR that began the next line then came first.
        {"a lone CR after a binary line", "\x01junk\n\r[fakemoney]\ncredit=250\n[prefs]\nfirstlaunch=3\n"},
        {"a CR inside the line after a binary one", "\x01\nnote\rto self\n[fakemoney]\ncredit=250\n"},
        // The binary first line goes, and what follows starts like a UTF-16 mark.
        {"a UTF-16 mark after a binary line", "\x01\n\xFF\xFE\n[fakemoney]\ncredit=250\n"},
        {"a UTF-16 mark on a text file", marked_text},
    };
    // Whether the rewritten text decodes as UTF-16 hangs on its length: a
    // start with no write, and writes of either parity.
    const double writes[] = {-1, 1, 12};
    for (const auto& c : cases) {
        for (const double wins : writes) {
            SCOPED_TRACE(std::string(c.name) + ", wins written: " + std::to_string(wins));
            TempDir dir;
            const fs::path path = dir.path() / "savedata.ini";
            write_file(path, c.text);
            {
                SaveWriter writer(SaveWriter::Mode::Inline);
                IniStorage first(path, writer, game_options());
                ASSERT_TRUE(first.loaded());
                ASSERT_EQ(first.read("fakemoney", "credit"), 250);
                const SaveValue v{"fakemoney", "wins", wins};
                if (wins >= 0) first.write_group(std::span<const SaveValue>(&v, 1));
            }
            SaveWriter writer(SaveWriter::Mode::Inline);
            IniStorage next(path, writer, game_options());
            EXPECT_TRUE(next.loaded());
            EXPECT_EQ(next.read("fakemoney", "credit"), 250);
            EXPECT_EQ(next.read("fakemoney", "wins"), wins >= 0 ? wins : 0);
            EXPECT_EQ(next.read("prefs", "firstlaunch"), IniDocument::parse(c.text).read("prefs", "firstlaunch"));
        }
    }
}

TEST(RewriteReadsBack, ABlankSaveWithMixedLineEndsIsRewrittenAsItReadsBack) {
    // Blanks only, and an LF inside a file whose lines end in CR: nothing to
    // keep, and nothing the next start may take for damage.
    for (const char* text : {"\r \t\n\r", "\r\n\n\r\r", "\n\r \r\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        TempDir dir;
        const fs::path path = dir.path() / "savedata.ini";
        write_file(path, text);
        {
            SaveWriter writer(SaveWriter::Mode::Inline);
            IniStorage first(path, writer, game_options());
            ASSERT_TRUE(first.loaded());
            const SaveValue v{"prefs", "denom", 1};
            first.write_group(std::span<const SaveValue>(&v, 1));
        }
        const std::string written = read_file(path);
        SaveWriter writer(SaveWriter::Mode::Inline);
        IniStorage next(path, writer, game_options());
        EXPECT_TRUE(next.loaded());
        EXPECT_EQ(next.read("prefs", "denom"), 1);
        EXPECT_EQ(read_file(path), written);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "the save was moved or copied aside";
    }
}

TEST(RewriteReadsBack, ARewriteOfARewriteIsTheSameText) {
    const std::string cases[] = {
        "[prefs]\ndenom=5\n\r\r",           // CRs ahead of the last LF
        "[prefs]\ndenom=5\r\r\nmusic=2\n",  // the same inside
        "\x01\n\r[prefs]\ndenom=5\n",       // a binary line dropped ahead of a lone CR
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        IniDocument doc = IniDocument::parse(text);
        doc.drop_binary_lines();
        const std::string once = doc.render();
        const IniDocument again = IniDocument::parse(once);
        EXPECT_EQ(again.render(), once);
        EXPECT_EQ(again.read("prefs", "denom"), 5);
    }
}

TEST(RewriteReadsBack, ThePiecewiseReaderAgreesWithTheWholeParse) {
    // No line end at all: what is held at the end is the file's only line.
    const std::string cases[] = {
        "\xEF\xBB\xBF\xEF\xBB\xBF",  // a second byte order mark is text
        "\xEF\xBB\xBF\xFF\xFEx",     // so is a UTF-16 mark after a UTF-8 one
        "[prefs]\r",                 // one line ended by a lone CR
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        for (std::size_t piece = 1; piece <= text.size(); ++piece) {
            IniDocument::Reader reader;
            for (std::size_t at = 0; at < text.size(); at += piece)
                reader.feed(std::string_view(text).substr(at, piece));
            EXPECT_EQ(reader.finish().render(), IniDocument::parse(text).render()) << "in pieces of " << piece;
        }
    }
}

}  // namespace
}  // namespace ardessa
