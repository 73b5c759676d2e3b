// The recall of settled games: what a record holds, that it reads back as
// written, that a damaged one is left out, and the real binary's history
// after a scripted run.
#include "play/game_record.hpp"
#include "records/record_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/paytable.hpp"
#include "state/money.hpp"
#include "support/binary.hpp"
#include "support/sample_record.hpp"

namespace ardessa {
namespace {

TEST(GameRecord, ALineReadsBackAsTheRecordItWasWrittenFrom) {
    const GameRecord r = test::sample_record();
    const std::string line = record_json(r);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("\"time\":\"2026-12-23T23:53:20Z\""), std::string::npos) << line;
    const auto back = parse_record(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
    GameRecord unnumbered = r;  // as made before records were numbered
    unnumbered.seq = 0;
    EXPECT_EQ(record_json(unnumbered).find("seq"), std::string::npos);
    EXPECT_EQ(parse_record(record_json(unnumbered)), unnumbered);
    GameRecord win = r;
    win.drawn[1] = 4;
    win.drawn[2] = 33;  // 4 hits of 5 pay 13 times the bet
    win.hits = 4;
    win.multiplier = 13;
    win.paid = 39;
    win.money_after = 12.34 + 500 - 0.15 + 1.95;
    EXPECT_EQ(parse_record(record_json(win)), win);
}

TEST(GameRecord, ADamagedOrImpossibleRecordIsLeftOut) {
    const std::string good = record_json(test::sample_record());
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    const std::string cases[] = {
        "",
        "{}",
        good.substr(0, good.size() / 2),                  // cut short
        good + "x",                                       // trailing garbage
        edited("\"bet\":3", "\"bet\":11"),                // no such bet
        edited("\"denom\":5", "\"denom\":3"),             // no such denomination
        edited("\"hits\":2", "\"hits\":3"),               // not what the numbers give
        edited("[80,2,3", "[80,80,3"),                    // a number drawn twice
        edited("[80,2,3,", "[80,2,"),                     // nineteen drawn
        edited("[4,17", "[17,4"),                         // marks out of order
        edited("\"money_after\":512.19", "\"money_after\":512.2"),  // the money does not add up
        edited("\"top_up\":500", "\"top_up\":20"),
        edited("\"bet\":3", "\"bet\":\"3\""),
        edited("\"bet\":3,", "\"bet\":3,\"bet\":3,"),     // a key twice
        edited("\"unix_time\":", "\"unix\":"),            // a key missing
        edited("\"seq\":42", "\"seq\":0"),                // no such game in the save's count
        edited("\"seq\":42", "\"seq\":4.5"),
        // Money no game can reach.
        edited("\"money_before\":12.34", "\"money_before\":1e308"),
        edited("\"money_before\":12.34,\"top_up\":500,\"money_after\":512.19",
               "\"money_before\":20000000000000,\"top_up\":500,\"money_after\":20000000000499.85"),
        edited("\"money_before\":12.34,\"top_up\":500,\"money_after\":512.19",
               "\"money_before\":-1,\"top_up\":500,\"money_after\":498.85"),
    };
    for (const auto& line : cases) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parse_record(line).has_value());
    }
}

// A record whose pay is not its bet times the paytable's multiplier for its
// hits is damaged even where the money was made to add up with it.
TEST(GameRecord, APayOtherThanThePaytablesIsLeftOutThoughTheMoneyAddsUp) {
    GameRecord win = test::sample_record();
    win.drawn[1] = 4;
    win.drawn[2] = 33;  // 4 hits of 5 pay 13 times the bet
    win.hits = 4;
    win.multiplier = 13;
    win.paid = 39;
    win.money_after = from_cents(to_cents(12.34) + 50000 - 15 + 39 * 5);
    ASSERT_TRUE(parse_record(record_json(win)));
    const GameRecord loss = test::sample_record();
    ASSERT_TRUE(parse_record(record_json(loss)));
    struct Case {
        const char* what;
        const GameRecord& from;
        int multiplier;
        long long paid;
    };
    const Case cases[] = {
        {"a credit more than the win", win, 13, 40},
        {"a credit less than the win", win, 13, 38},
        {"another multiplier, paid as it says", win, 14, 42},
        {"a win paid nothing", win, 0, 0},
        {"a loss paid a credit", loss, 0, 1},
        {"a loss paid as a win", loss, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRecord r = c.from;
        r.multiplier = c.multiplier;
        r.paid = c.paid;
        r.money_after = from_cents(to_cents(r.money_before) + to_cents(r.top_up) - stake_cents(r) + r.paid * r.denom);
        EXPECT_FALSE(parse_record(record_json(r)).has_value()) << record_json(r);
    }
}

// A game cut off mid-draw: its marks, the balls that fell, paid nothing and
// its stake taken; it reads back as written, and one that claims a pay, a
// ball too many or money other than its stake is damaged.
TEST(GameRecord, AGameCutOffMidDrawReadsBackAsWritten) {
    GameRecord cut = test::sample_record();
    cut.interrupted = true;
    cut.balls = 4;
    for (std::size_t i = 4; i < cut.drawn.size(); ++i) cut.drawn[i] = 0;
    cut.hits = 2;  // 80 and 17 among 80, 2, 3, 17
    cut.money_after = from_cents(to_cents(12.34) + 50000 - 15);
    const std::string line = record_json(cut);
    EXPECT_NE(line.find("\"interrupted\":true"), std::string::npos) << line;
    EXPECT_NE(line.find("\"drawn\":[80,2,3,17],"), std::string::npos) << line;
    EXPECT_EQ(parse_record(line), cut);
    GameRecord none = cut;  // cut before the first ball
    none.balls = 0;
    none.drawn.fill(0);
    none.hits = 0;
    EXPECT_EQ(parse_record(record_json(none)), none);
    EXPECT_EQ(record_json(test::sample_record()).find("interrupted"), std::string::npos);  // a settled game says nothing of it

    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string s = line;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const std::string cases[] = {
        edited("\"interrupted\":true", "\"interrupted\":false"),
        edited("\"interrupted\":true", "\"interrupted\":1"),
        edited("\"interrupted\":true", "\"interrupted\":tru"),
        edited("\"hits\":2", "\"hits\":3"),
        edited("\"paid\":0,\"money_before\":12.34,\"top_up\":500,\"money_after\":512.19",
               "\"paid\":3,\"money_before\":12.34,\"top_up\":500,\"money_after\":512.34"),  // paid, money to match
        edited("\"money_after\":512.19", "\"money_after\":512.34"),                            // the stake given back
        edited("[80,2,3,17]", "[80,2,3,17,5,6,7,8,9,10,11,12,13,14,15,16,18,19,20,21,22]"),  // 21 balls
    };
    for (const std::string& bad : cases) EXPECT_FALSE(parse_record(bad).has_value()) << bad;
}

const char* kThreeGames =
    "touch Play\nframes 2\ntouch MessageBox\nframes 1\ntouch Go\nframes 2\ntouch SpeedPick\nframes 1\n"
    "touch SpeedPick\nframes 1\ntouch BetMax\nframes 1\ntouch Normal5\nframes 1\ntouch Normal15\nframes 1\n"
    "touch Normal25\nframes 1\ntouch Normal35\nframes 1\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\nquit\n";

std::vector<GameRecord> history_of(const test::TempDir& dir) {
    const auto r = test::run({test::game_command({"--history", "--data-dir", test::arg(dir.path())})});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<GameRecord> out;
    for (const auto& line : r.lines()) {
        const auto rec = parse_record(line);
        EXPECT_TRUE(rec.has_value()) << line;
        if (rec) out.push_back(*rec);
        for (const char* key : {"\"time\"", "\"denom\"", "\"bet\"", "\"marked\"", "\"drawn\"", "\"hits\"",
                                "\"multiplier\"", "\"paid\"", "\"money_before\"", "\"money_after\""})
            EXPECT_NE(line.find(key), std::string::npos) << key;
    }
    return out;
}

TEST(GameRecall, AScriptedRunOfThreeGamesIsRecordedInFull) {
    test::TempDir dir;
    ASSERT_EQ(test::run_game_binary(dir, kThreeGames, {"--seed", "21"}).status, 0);
    const auto games = history_of(dir);
    ASSERT_EQ(games.size(), 3u);
    double money = 0;
    for (std::size_t g = 0; g < games.size(); ++g) {
        SCOPED_TRACE(g);
        const GameRecord& r = games[g];
        EXPECT_EQ(r.bet, 10);
        EXPECT_EQ(r.denom, 1);
        EXPECT_EQ(r.marked, (std::vector<int>{5, 15, 25, 35}));
        const std::set<int> drawn(r.drawn.begin(), r.drawn.end());
        EXPECT_EQ(drawn.size(), 20u);
        int hits = 0;
        for (const int m : r.marked) hits += static_cast<int>(drawn.count(m));
        EXPECT_EQ(r.hits, hits);
        EXPECT_EQ(r.paid, 10LL * multiplier(4, hits).value_or(0));
        if (g > 0) {
            EXPECT_EQ(r.money_before, money);  // each game starts from the last one's money
        }
        money = r.money_after;
    }
    EXPECT_EQ(games[0].money_before, 500);
}

TEST(GameRecall, OneTouchOnAutoPlaysFiveGamesAndATouchInTheThirdStopsIt) {
    const std::string after_one = std::string(kThreeGames).substr(0, std::string(kThreeGames).find("touch StartRoll"));
    const std::string first = "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\nframes 2\n";
    for (const bool interrupt : {false, true}) {
        SCOPED_TRACE(interrupt);
        test::TempDir dir;
        std::string script = after_one + first + "touch AutoPlay\nframes 1\ntouch Auto5\nframes 1\n";
        if (interrupt)  // wait for the third game of the five to be under way, then touch the board
            script +=
                "until ispicking == 0 max 3000\nuntil ispicking == 1 max 200\n"
                "until ispicking == 0 max 3000\nuntil ispicking == 1 max 200\nframes 40\ntouch 600 600\n";
        script += "frames 6000\nquit\n";
        const auto run = test::run_game_binary(dir, script, {"--seed", "21"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(history_of(dir).size(), interrupt ? 4u : 6u);  // the one by hand, then five or three
    }
}

}  // namespace
}  // namespace ardessa
