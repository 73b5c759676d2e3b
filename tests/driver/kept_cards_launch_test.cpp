// The multi-card screen's cards across launches of the real binary: card 1
// marked by touch, PICK ALL for every other card, a game; then a new launch
// on the same data folder, where START at once replays the same cards with
// the same bet, each paid by the paytable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "play/kept_cards.hpp"
#include "play/paytable.hpp"
#include "screens/multi/card_places.hpp"
#include "support/binary.hpp"

namespace ardessa::test {
namespace {

const char* const kReturning =
    "[prefs]\ndenom=5\nmusic=2\nsound=2\ntheme=1\nspeedpick=3\nshowcredits=1\nfirstlaunch=2\n"
    "[fakemoney]\ncredit=500\n";

std::vector<nlohmann::json> records(const TempDir& dir) {
    const BinaryRun history = test::run({game_command({"--history", "--data-dir", arg(dir.path())})});
    EXPECT_EQ(history.status, 0) << history.err;
    std::vector<nlohmann::json> out;
    std::istringstream lines(history.out);
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

TEST(KeptCardsLaunch, ANewLaunchOnTheSameFolderReplaysTheSameCardsWithTheSameBetAtStart) {
    TempDir dir;
    write_file(dir.path() / "savedata.ini", kReturning);
    const std::string to_cards =
        "touch Play\nuntil room == StatsRoom max 10\ntouch MultiCardButton\nuntil room == MultiCardRoom max 10\n";
    const std::string play = "touch StartRoll\nframes 2\nuntil ispicking == 0 max 3000\n";
    const BinaryRun first =
        run_game_binary(dir,
                        to_cards +
                            "touch BetOne\nframes 1\ntouch BetOne\nframes 1\ntouch BetOne\nframes 1\n"
                            "touch Normal3\ntouch Normal14\ntouch Normal25\ntouch Normal47\n"
                            "touch Normal80\nframes 1\ntouch PickAllButton\nframes 1\n" +
                            play,
                        "--seed 5");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(std::filesystem::exists(dir.path() / kKeptCardsFile));
    // Another seed: the same cards come from the file, not from the same Quick Picks.
    const BinaryRun second = run_game_binary(dir, to_cards + play, "--seed 9");
    ASSERT_EQ(second.status, 0) << second.err;

    const std::vector<nlohmann::json> games = records(dir);
    ASSERT_EQ(games.size(), 2u);
    for (const auto& g : games) ASSERT_FALSE(g.is_discarded());
    const auto& was = games[0];
    const auto& now = games[1];
    EXPECT_EQ(was["bet"], 3);
    EXPECT_EQ(now["bet"], 3);
    ASSERT_EQ(was["cards"].size(), static_cast<std::size_t>(kMultiCardCount));
    ASSERT_EQ(now["cards"].size(), was["cards"].size());
    EXPECT_EQ(was["cards"][0]["marked"], nlohmann::json::parse("[3,14,25,47,80]"));
    std::set<std::string> distinct;
    std::set<int> drawn;
    for (const auto& d : now["drawn"]) drawn.insert(d.get<int>());
    ASSERT_EQ(drawn.size(), 20u);
    for (std::size_t i = 0; i < was["cards"].size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i + 1));
        const auto& c = now["cards"][i];
        EXPECT_EQ(c["marked"], was["cards"][i]["marked"]);
        EXPECT_EQ(c["spots"], 5);
        distinct.insert(c["marked"].dump());
        int hits = 0;
        for (const auto& m : c["marked"]) hits += drawn.count(m.get<int>()) ? 1 : 0;
        EXPECT_EQ(c["hits"], hits);
        EXPECT_EQ(c["paid"], 3LL * multiplier(5, hits).value_or(0));
    }
    EXPECT_EQ(distinct.size(), was["cards"].size()) << "PICK ALL gave two cards the same numbers";
    EXPECT_EQ(now["money_before"], was["money_after"]);
}

}  // namespace
}  // namespace ardessa::test
