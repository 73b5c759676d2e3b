// A scripted game of four cards on the real binary (the replay case
// four_cards): its record holds every card, each paid by the paytable for its
// marks and the hits the draw gave it, and its money adds up, in the record
// and in the save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "play/paytable.hpp"
#include "state/money.hpp"
#include "support/binary.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

// The value of a leading "# KEY: value" line of a case.
std::string header(const std::string& script, const std::string& key) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# " + key + ": ", 0) == 0) return line.substr(key.size() + 4);
    return "";
}

long long cents_of(const nlohmann::json& dollars) { return to_cents(dollars.get<double>()); }

TEST(FourCardGame, TheRecordHoldsEveryCardPaidByThePaytableAndTheMoneyAddsUp) {
    const fs::path cases = fs::path(ARDESSA_SOURCE_DIR) / "tests/replay/cases";
    const std::string script = read_file(cases / "four_cards.script");
    ASSERT_FALSE(script.empty());
    TempDir dir;
    fs::copy_file(cases / header(script, "save"), dir.path() / "savedata.ini");
    const BinaryRun run =
        run_game_binary(dir, script, {"--seed", header(script, "seed"), "--clock", header(script, "clock")});
    ASSERT_EQ(run.status, 0) << run.err;
    const BinaryRun history = test::run({game_command({"--history", "--data-dir", arg(dir.path())})});
    ASSERT_EQ(history.status, 0) << history.err;

    std::istringstream lines(history.out);
    long long games = 0, money = 3000;  // the save's $30
    int records = 0;
    for (std::string line; std::getline(lines, line); ++records) {
        SCOPED_TRACE(line);
        const auto r = nlohmann::json::parse(line);
        for (const char* classic_only : {"marked", "spots", "hits", "multiplier", "paid"})
            EXPECT_FALSE(r.contains(classic_only)) << classic_only;
        std::set<int> drawn;
        for (const auto& d : r["drawn"]) drawn.insert(d.get<int>());
        ASSERT_EQ(drawn.size(), 20u);
        const int bet = r["bet"];
        const long long denom = r["denom"];
        ASSERT_EQ(r["cards"].size(), 4u);
        long long paid = 0;
        for (const auto& c : r["cards"]) {
            int hits = 0;
            for (const auto& m : c["marked"]) hits += drawn.count(m.get<int>()) ? 1 : 0;
            const int spots = static_cast<int>(c["marked"].size());
            EXPECT_EQ(c["spots"], spots);
            EXPECT_EQ(c["hits"], hits);
            EXPECT_EQ(c["multiplier"], multiplier(spots, hits).value_or(0));
            EXPECT_EQ(c["paid"], static_cast<long long>(bet) * multiplier(spots, hits).value_or(0));
            paid += c["paid"].get<long long>();
        }
        // Money after: before, plus the top-up, less the stake of four cards, plus their pay.
        EXPECT_EQ(cents_of(r["money_before"]), money);
        const long long stake = 4LL * bet * denom;
        EXPECT_EQ(cents_of(r["top_up"]), money < 2000 || money < stake ? 50000 : 0);
        money = cents_of(r["money_before"]) + cents_of(r["top_up"]) - stake + paid * denom;
        EXPECT_EQ(cents_of(r["money_after"]), money);
        games += 4;
        EXPECT_EQ(r["seq"], games);  // each card counts as a game of the save
    }
    EXPECT_EQ(records, 2);
    // The save holds the money the last record ended with, and counts every card.
    const std::string save = read_file(dir.path() / "savedata.ini");
    EXPECT_NE(save.find("credit=" + std::to_string(money / 100) + "\n"), std::string::npos) << save;
    std::istringstream in(save);
    double wins = 0, losses = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("wins=", 0) == 0) wins = std::stod(line.substr(5));
        if (line.rfind("losses=", 0) == 0) losses = std::stod(line.substr(7));
    }
    EXPECT_EQ(wins + losses, static_cast<double>(games));
}

}  // namespace
}  // namespace ardessa::test
