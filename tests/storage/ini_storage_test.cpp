// The save file's text: what is read from it, what a rewrite keeps and
// changes, and how numbers survive the trip.
#include "platform/storage/ini_storage.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "storage/ini_text.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    bool present;
    double value;
};

TEST(IniFormat, ReadsKeysTheWayTheFileHoldsThem) {
    const ReadCase cases[] = {
        {"plain", "[prefs]\ndenom=5\n", "prefs", "denom", true, 5},
        {"spaces", "[ prefs ]\n  denom  =  5  \n", "prefs", "denom", true, 5},
        {"tabs", "\t[\tprefs\t]\t\ndenom\t=\t5\t\n", "prefs", "denom", true, 5},
        {"crlf", "[prefs]\r\ndenom=5\r\nmusic=2\r\n", "prefs", "music", true, 2},
        {"bom", "\xEF\xBB\xBF[prefs]\ndenom=5\n", "prefs", "denom", true, 5},
        {"bom and crlf", "\xEF\xBB\xBF[prefs]\r\ndenom=5\r\n", "prefs", "denom", true, 5},
        {"no final newline", "[prefs]\ndenom=5", "prefs", "denom", true, 5},
        {"cut in a value", "[prefs]\ndenom=2\nmusic=", "prefs", "music", false, 0},
        {"cut in a value, earlier key", "[prefs]\ndenom=2\nmus", "prefs", "denom", true, 2},
        {"cut in a header", "[fakemoney]\ncredit=12.5\n[sta", "fakemoney", "credit", true, 12.5},
        {"empty file", "", "prefs", "denom", false, 0},
        {"only a bom", "\xEF\xBB\xBF", "prefs", "denom", false, 0},
        {"duplicate key: last wins", "[prefs]\ndenom=5\ndenom=10\n", "prefs", "denom", true, 10},
        {"duplicate section: last wins", "[prefs]\ndenom=5\n[stats]\nball2=1\n[prefs]\ndenom=25\n", "prefs", "denom",
         true, 25},
        {"last duplicate invalid", "[prefs]\ndenom=5\ndenom=abc\n", "prefs", "denom", false, 0},
        {"section name case", "[Prefs]\ndenom=5\n", "prefs", "denom", false, 0},
        {"key case", "[prefs]\nDenom=5\n", "prefs", "denom", false, 0},
        {"other section", "[stats]\ndenom=5\n", "prefs", "denom", false, 0},
        {"before any header", "denom=5\n[prefs]\n", "prefs", "denom", false, 0},
        {"comment ;", "[prefs]\n;denom=5\n", "prefs", "denom", false, 0},
        {"comment #", "[prefs]\n  # denom=5\n", "prefs", "denom", false, 0},
        {"garbage around", "[prefs]\n%%% \x01\x7f garbage\n=7\n[[[\ndenom=5\n]]\n", "prefs", "denom", true, 5},
        {"quoted", "[prefs]\ndenom=\"5\"\n", "prefs", "denom", true, 5},
        {"plus sign", "[fakemoney]\ncredit=+20.21\n", "fakemoney", "credit", true, 20.21},
        {"negative", "[fakemoney]\noverall=-20.21\n", "fakemoney", "overall", true, -20.21},
        {"exponent", "[fakemoney]\ncredit=1e2\n", "fakemoney", "credit", true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_file(dir.path() / "savedata.ini", c.text);
        IniStorage s(dir.path() / "savedata.ini");
        EXPECT_TRUE(s.loaded());
        EXPECT_EQ(s.contains(c.section, c.key), c.present);
        EXPECT_EQ(s.read(c.section, c.key), c.value);
    }
}

TEST(IniFormat, AValueThatIsNotAFiniteNumberIsMissingAndIsReplacedByAWrite) {
    const char* values[] = {"nan", "NaN", "-nan",     "inf",  "-inf", "infinity", "1e999", "-1e999",    "abc",
                            "",    "  ",  "5 apples", "0x10", "+-5",  "++5",      "1,5",   "5;comment", "\"\""};
    for (const char* v : values) {
        SCOPED_TRACE(std::string("value '") + v + "'");
        TempDir dir;
        const auto path = dir.path() / "savedata.ini";
        write_file(path, std::string("[fakemoney]\ncredit=") + v + "\nwins=3\n");
        IniStorage s(path);
        EXPECT_FALSE(s.contains("fakemoney", "credit"));
        EXPECT_EQ(s.read("fakemoney", "credit"), 0.0);
        EXPECT_EQ(s.read("fakemoney", "wins"), 3.0);

        const SaveValue group[] = {{"fakemoney", "credit", 500}};
        s.write_group(group);
        EXPECT_EQ(read_file(path), "[fakemoney]\ncredit=500\nwins=3\n");
    }
}

TEST(IniFormat, NumbersAreWrittenShortAndReadBackExactly) {
    struct Case {
        double value;
        const char* text;  // nullptr: only the exact round trip is checked
    } cases[] = {
        {20.21, "20.21"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.3, "0.3"},
        {-20.21, "-20.21"},
        {500, "500"},
        {0, "0"},
        {1e-300, "1e-300"},
        {1e300, "1e+300"},
        {123456789012.34, "123456789012.34"},
        {9007199254740993.0, nullptr},  // not representable: whatever it rounds to
        {DBL_MAX, nullptr},
        {DBL_MIN, nullptr},
        {5e-324, nullptr},  // the smallest subnormal
        {1.0 / 3.0, nullptr},
        {-0.0, "-0"},
    };
    TempDir dir;
    const auto path = dir.path() / "savedata.ini";
    std::vector<std::string> keys;
    std::vector<SaveValue> group;
    for (std::size_t i = 0; i < std::size(cases); ++i) keys.push_back("v" + std::to_string(i));
    for (std::size_t i = 0; i < std::size(cases); ++i) group.push_back({"fakemoney", keys[i], cases[i].value});
    {
        IniStorage s(path);
        s.write_group(group);
        ASSERT_TRUE(s.last_write_ok());
    }
    const auto lines = test::key_lines(read_file(path));
    IniStorage back(path);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(keys[i]);
        const double got = back.read("fakemoney", keys[i]);
        EXPECT_EQ(std::memcmp(&got, &cases[i].value, sizeof got), 0) << got << " vs " << cases[i].value;
        if (cases[i].text) {
            EXPECT_EQ(lines.at("fakemoney/" + keys[i]), cases[i].text);
        }
    }
}

// The text a person would write for an amount of cents: "20.21", "20.2", "20", "-0.09".
std::string cents_text(long long c) {
    std::string out = c < 0 ? "-" : "";
    const long long a = c < 0 ? -c : c;
    out += std::to_string(a / 100);
    if (a % 100 != 0) {
        out += "." + std::to_string(a % 100 / 10);
        if (a % 10 != 0) out += std::to_string(a % 10);
    }
    return out;
}

TEST(IniFormat, EveryAmountOfCentsIsWrittenAsItsDecimalText) {
    for (long long c = -200000; c <= 200000; ++c) {
        if (c == 0) continue;  // -0 and 0 differ only in sign
        const double v = static_cast<double>(c) / 100.0;
        ASSERT_EQ(format_real(v), cents_text(c));
        const auto back = parse_real(cents_text(c));
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(*back, v) << cents_text(c);
    }
}

struct RewriteCase {
    const char* name;
    std::string before;
    std::string after;
};

TEST(IniWrite, KeepsEverythingElseVerbatim) {
    // A group writes an existing key, a new key in an existing section and a key in a new section.
    const SaveValue group[] = {{"prefs", "denom", 25}, {"fakemoney", "credit", 12.5}, {"stats", "ball2", -0.5}};
    const RewriteCase cases[] = {
        {"comments, blanks, unknown sections and keys, garbage",
         "; my save\n"
         "\n"
         "[ prefs ]\n"
         "  denom = 5   ; not a number\n"
         "Denom=7\n"
         "legacy=3\n"
         "%% garbage\n"
         "\n"
         "[mods]\n"
         "# keep me\n"
         "speed=fast\n"
         "[fakemoney]\n"
         "wins=4\n"
         "\n\n",
         "; my save\n"
         "\n"
         "[ prefs ]\n"
         "denom=25\n"
         "Denom=7\n"
         "legacy=3\n"
         "%% garbage\n"
         "\n"
         "[mods]\n"
         "# keep me\n"
         "speed=fast\n"
         "[fakemoney]\n"
         "wins=4\n"
         "credit=12.5\n"
         "\n\n"
         "[stats]\n"
         "ball2=-0.5\n"},
        {"crlf and a bom stay", "\xEF\xBB\xBF[prefs]\r\ndenom=5\r\n; note\r\n[fakemoney]\r\nwins=4\r\n",
         "\xEF\xBB\xBF[prefs]\r\ndenom=25\r\n; "
         "note\r\n[fakemoney]\r\nwins=4\r\ncredit=12.5\r\n[stats]\r\nball2=-0.5\r\n"},
        {"mixed endings follow the first line", "[prefs]\r\ndenom=5\nmusic=2\n",
         "[prefs]\r\ndenom=25\r\nmusic=2\r\n[fakemoney]\r\ncredit=12.5\r\n[stats]\r\nball2=-0.5\r\n"},
        {"no final newline", "[prefs]\ndenom=5", "[prefs]\ndenom=25\n[fakemoney]\ncredit=12.5\n[stats]\nball2=-0.5\n"},
        {"duplicates: the last one is written, the earlier one kept",
         "[prefs]\ndenom=5\ndenom=10\n[fakemoney]\ncredit=1\n[prefs]\ndenom=50\n",
         "[prefs]\ndenom=5\ndenom=10\n[fakemoney]\ncredit=12.5\n[prefs]\ndenom=25\n[stats]\nball2=-0.5\n"},
        {"a new key goes to the last section of its name", "[prefs]\ndenom=5\n[fakemoney]\n[prefs]\nmusic=1\n",
         "[prefs]\ndenom=25\n[fakemoney]\ncredit=12.5\n[prefs]\nmusic=1\n[stats]\nball2=-0.5\n"},
        {"empty file", "", "[prefs]\ndenom=25\n[fakemoney]\ncredit=12.5\n[stats]\nball2=-0.5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir.path() / "savedata.ini";
        write_file(path, c.before);
        IniStorage s(path);
        s.write_group(group);
        EXPECT_TRUE(s.last_write_ok());
        EXPECT_EQ(read_file(path), c.after);
        EXPECT_EQ(s.render(), c.after);
        // What a later launch reads is what was written.
        IniStorage back(path);
        EXPECT_EQ(back.read("prefs", "denom"), 25);
        EXPECT_EQ(back.read("fakemoney", "credit"), 12.5);
        EXPECT_EQ(back.read("stats", "ball2"), -0.5);
    }
}

TEST(IniWrite, HoldsExactlyTheKeysWrittenAndUpdatesTheMirror) {
    TempDir dir;
    const auto path = dir.path() / "savedata.ini";
    IniStorage s(path);
    EXPECT_TRUE(s.loaded());
    EXPECT_FALSE(std::filesystem::exists(path));  // no file until the first write
    const SaveValue first[] = {{"prefs", "denom", 1}};
    s.write_group(first);
    EXPECT_EQ(read_file(path), "[prefs]\ndenom=1\n");
    EXPECT_FALSE(s.contains("prefs", "music"));

    const SaveValue second[] = {{"fakemoney", "credit", 20.21}, {"prefs", "denom", 5}};
    s.write_group(second);
    EXPECT_EQ(s.read("fakemoney", "credit"), 20.21);
    EXPECT_EQ(s.read("prefs", "denom"), 5);
    EXPECT_EQ(read_file(path), "[prefs]\ndenom=5\n[fakemoney]\ncredit=20.21\n");
    // Nothing but the file itself is left in the folder.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"savedata.ini"});
}

TEST(IniWrite, ANonFiniteValueIsNotWrittenOverTheStoredOne) {
    TempDir dir;
    const auto path = dir.path() / "savedata.ini";
    write_file(path, "[fakemoney]\ncredit=500\n");
    IniStorage s(path);
    const SaveValue group[] = {{"fakemoney", "credit", std::nan("")}, {"fakemoney", "wins", 1}};
    s.write_group(group);
    EXPECT_EQ(read_file(path), "[fakemoney]\ncredit=500\nwins=1\n");
    EXPECT_EQ(s.read("fakemoney", "credit"), 500);
}

TEST(IniStaleTemp, ALeftoverTempIsNeverReadAndIsRemoved) {
    struct Case {
        const char* name;
        bool save_file;  // savedata.ini holds denom=5
        int temp_kind;   // 0 a file holding denom=50, 1 a link to a file, 2 a folder
        bool temp_gone;
    } cases[] = {
        {"file beside the save", true, 0, true},
        {"file without a save", false, 0, true},
        {"link beside the save", true, 1, true},
        {"folder is left alone", true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.temp_kind == 1 && !test::kSymbolicLinks) continue;  // std::filesystem makes none here
        TempDir dir;
        const auto path = dir.path() / "savedata.ini";
        const auto tmp = dir.path() / "savedata.ini.tmp";
        const auto other = dir.path() / "other.ini";
        if (c.save_file) write_file(path, "[prefs]\ndenom=5\n");
        write_file(other, "[prefs]\ndenom=50\n");
        if (c.temp_kind == 0) write_file(tmp, "[prefs]\ndenom=50\n");
        if (c.temp_kind == 1) std::filesystem::create_symlink(other, tmp);
        if (c.temp_kind == 2) std::filesystem::create_directory(tmp);

        IniStorage s(path);
        EXPECT_TRUE(s.loaded());
        EXPECT_EQ(s.read("prefs", "denom"), c.save_file ? 5 : 0);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(tmp)), !c.temp_gone);
        EXPECT_EQ(read_file(other), "[prefs]\ndenom=50\n");  // a link is removed, never its target
        if (c.save_file) {
            EXPECT_EQ(read_file(path), "[prefs]\ndenom=5\n");
        }
        if (!c.save_file) {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

}  // namespace
}  // namespace ardessa
