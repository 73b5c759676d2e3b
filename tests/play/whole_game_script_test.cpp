// A whole visit of the game screen played by the real binary from a script:
// bet, mark by position, START, a repeat game, then a re-bet; what it shows
// must agree with the paytable and with the save file it leaves.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/ini_storage.hpp"
#include "play/paytable.hpp"
#include "state/money.hpp"
#include "support/binary.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

std::string run_binary(const TempDir& dir, const std::string& script, std::uint64_t seed, int& status,
                       std::string* err = nullptr) {
    const BinaryRun r = run_game_binary(dir, script, {"--seed", std::to_string(seed)});
    status = r.status;
    if (err) *err = r.err;
    return r.out;
}

// A variable of the dump's state record.
double var(const std::string& dump, const std::string& name) {
    const auto state = dump.find("\"state\":{");
    const auto at = dump.find("\"" + name + "\":", state);
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos) return -1;
    return std::stod(dump.substr(at + name.size() + 3));
}

std::vector<int> board(const std::string& dump) {
    const auto at = dump.find("\"n\":[");
    std::istringstream in(dump.substr(at + 5, dump.find(']', at) - at - 5));
    std::vector<int> out{0};
    for (std::string v; std::getline(in, v, ',');) out.push_back(std::stoi(v));
    return out;
}

int count(const std::vector<int>& n, int state) { return static_cast<int>(std::count(n.begin(), n.end(), state)); }

TEST(WholeGame, PlayedFromAScriptAgreesWithThePaytableAndTheSaveFile) {
    TempDir dir;
    // A returning player: no welcome message, $100 in hand.
    write_file(dir.path() / "savedata.ini", "[prefs]\nfirstlaunch = 1\n[fakemoney]\ncredit = 100\n");
    const std::string script =
        "touch Play\n"
        "until room == StatsRoom max 10\n"
        "touch Go\n"
        "until room == ClassicRoom max 10\n"
        "touch BetOne\nframes 1\ntouch BetOne\nframes 1\ntouch BetOne\nframes 1\n"
        // Numbers 1, 2, 13, 44 and 80, by the centres of their tiles.
        "touch 319 123\nframes 1\ntouch 384 123\nframes 1\ntouch 449 173\nframes 1\n"
        "touch 514 358\nframes 1\ntouch 904 508\nframes 1\n"
        "dump\n"
        "touch StartRoll\nuntil ispicking == 0 max 2000\ndump\n"
        "touch StartRoll\nuntil ispicking == 0 max 2000\ndump\n"
        "touch BetMax\nframes 1\ndump\n"
        "touch 319 123\nframes 1\ndump\n";
    int status = -1;
    std::string err;
    const std::string out = run_binary(dir, script, 19, status, &err);
    ASSERT_EQ(status, 0) << err;
    std::vector<std::string> dumps;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) dumps.push_back(l);
    ASSERT_EQ(dumps.size(), 5u);

    const auto marked = board(dumps[0]);
    EXPECT_EQ(var(dumps[0], "numberspicked"), 5);
    EXPECT_EQ(var(dumps[0], "bet"), 3);
    for (int k : {1, 2, 13, 44, 80}) EXPECT_EQ(marked[static_cast<std::size_t>(k)], 1) << k;
    EXPECT_EQ(count(marked, 1), 5);

    long long paid_total = 0;
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        const std::string& d = dumps[static_cast<std::size_t>(g)];
        const auto n = board(d);
        const int hits = static_cast<int>(var(d, "hit"));
        EXPECT_EQ(count(n, 2), hits);
        EXPECT_EQ(count(n, 2) + count(n, 1), 5);
        EXPECT_EQ(count(n, 2) + count(n, 3), 20);
        EXPECT_EQ(var(d, "paid"), 3 * multiplier(5, hits).value_or(0));
        EXPECT_EQ(var(d, "gameover"), 1);
        EXPECT_EQ(var(d, "bet"), 3);
        paid_total += static_cast<long long>(var(d, "paid"));
    }
    EXPECT_GT(paid_total, 0) << "pick a seed with a win";

    EXPECT_EQ(var(dumps[3], "bet"), 10);  // the re-bet
    EXPECT_EQ(var(dumps[3], "gameover"), 0);
    EXPECT_EQ(var(dumps[3], "runthru"), 1);
    EXPECT_EQ(board(dumps[4])[1], 0);
    EXPECT_EQ(var(dumps[4], "numberspicked"), 4);

    // Two stakes of 3 cents and the wins at 1 cent a credit.
    const long long credit_cents = 10000 - 6 + paid_total;
    EXPECT_EQ(to_cents(var(dumps[2], "credit")), credit_cents);
    IniStorage file(dir.path() / "savedata.ini");
    EXPECT_EQ(to_cents(file.read("fakemoney", "credit")), credit_cents);
    EXPECT_EQ(file.read("fakemoney", "wins") + file.read("fakemoney", "losses"), 2);
    EXPECT_EQ(file.read("fakemoney", "wins"), (var(dumps[1], "paid") > 0) + (var(dumps[2], "paid") > 0));
    EXPECT_EQ(to_cents(file.read("fakemoney", "overall")), paid_total - 6);
    EXPECT_EQ(to_cents(file.read("stats", "ball5")), paid_total - 6);
    EXPECT_EQ(to_cents(file.read("fakemoney", "bestwin")), std::max(var(dumps[1], "paid"), var(dumps[2], "paid")));
}

}  // namespace
}  // namespace ardessa::test
