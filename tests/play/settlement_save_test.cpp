// Settlement as the save file sees it: one write group of exactly the keys
// of the outcome, and the credit saved by START alone on a loss.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "play_fixture.hpp"

namespace ardessa::test {
namespace {

using Ini = std::map<std::string, std::string>;  // "section.key" -> value text

Ini parse(const std::string& text) {
    Ini out;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(" \t"));
            s.erase(s.find_last_not_of(" \t") + 1);
            return s;
        };
        out[section + "." + trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return out;
}

// Keys that are new or hold a new value.
std::set<std::string> changed(const Ini& before, const Ini& after) {
    std::set<std::string> out;
    for (const auto& [k, v] : after) {
        auto it = before.find(k);
        if (it == before.end() || it->second != v) out.insert(k);
    }
    for (const auto& [k, v] : before)
        if (!after.count(k)) out.insert(k + " (gone)");
    return out;
}

TEST(SettlementSave, EachOutcomeWritesExactlyItsGroup) {
    const std::set<std::string> ten_win = {"stats.ball10games", "stats.ball10h4", "stats.ball10h5", "stats.ball10h6",
                                           "stats.ball10h7",    "stats.ball10h8", "stats.ball10h9", "stats.ball10h10"};
    struct Case {
        const char* name;
        std::vector<int> marks, hits;
        std::set<std::string> keys;
    } cases[] = {
        {"2 spots, 2 hits",
         {1, 2},
         {1, 2},
         {"fakemoney.credit", "fakemoney.wins", "fakemoney.bestwin", "fakemoney.overall", "stats.ball2"}},
        {"10 spots, 5 hits", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}, {}},
        {"8 spots, 3 hits",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3},
         {"fakemoney.losses", "fakemoney.overall", "fakemoney.zerohits", "stats.ball8"}},
        {"10 spots, 0 hits",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {},
         {"fakemoney.losses", "fakemoney.overall", "fakemoney.zerohits", "stats.ball10", "stats.ball10h0",
          "stats.ball10h4", "stats.ball10games"}},
        {"10 spots, 2 hits",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2},
         {"fakemoney.losses", "fakemoney.overall", "fakemoney.zerohits", "stats.ball10", "stats.ball10h0",
          "stats.ball10h4", "stats.ball10games"}},
    };
    cases[1].keys = {"fakemoney.credit", "fakemoney.wins", "fakemoney.bestwin", "fakemoney.overall", "stats.ball10"};
    cases[1].keys.insert(ten_win.begin(), ten_win.end());

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.s().speedpick = 3;
        t.s().credit = 100;
        // A best win larger than this game's: it is saved all the same.
        t.s().bestwin = 1000;
        t.bet(1);
        for (int k : c.marks) t.tap_tile(k);
        t.draw_numbers(draw_of(c.hits));
        t.tap("StartRoll");
        const Ini before = parse(t.h.save_text());
        ASSERT_TRUE(before.count("fakemoney.credit"));
        // Were credit written by a loss, the file would show this value.
        const double credit = t.s().credit;
        const bool win = c.keys.count("fakemoney.credit") > 0;
        if (!win) t.s().credit = 777;
        ASSERT_TRUE(t.until_settled());
        const Ini after = parse(t.h.save_text());
        std::set<std::string> written = c.keys;
        // A key written with the value it already had does not show; the
        // statistics here all start absent, so only the credit can hide.
        EXPECT_EQ(changed(before, after), written);
        if (win) {
            EXPECT_EQ(t.h.stored("fakemoney", "bestwin"), 1000);
            EXPECT_GT(t.h.stored("fakemoney", "credit"), credit);
        } else {
            EXPECT_EQ(t.h.stored("fakemoney", "credit"), credit);
        }
    }
}

}  // namespace
}  // namespace ardessa::test
