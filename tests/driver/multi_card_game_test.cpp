// Twenty cards played through the script driver on the real binary: card 1
// marked by touch and PICK ALL, or three marks copied to every card and the
// draw hurried by a second START. Each record holds twenty cards, each paid
// by the paytable for its marks and the hits the draw gave it, and its money
// adds up, in the record and in the save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "play/paytable.hpp"
#include "state/money.hpp"
#include "support/binary.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

long long cents_of(const nlohmann::json& dollars) { return to_cents(dollars.get<double>()); }

// $150 at $1 a credit: short of twenty cards at ten credits, so START tops up.
constexpr const char* kSave = "[prefs]\ndenom=100\nfirstlaunch=4\nspeedpick=1\n[fakemoney]\ncredit=150\n";

constexpr const char* kToCards =
    "touch Play\nuntil room == StatsRoom max 10\ntouch MultiCardButton\nuntil room == MultiCardRoom max 10\n";

struct Played {
    BinaryRun run;
    std::vector<nlohmann::json> records;
    std::string save;
};

Played play(const std::string& script) {
    Played p;
    TempDir dir;
    { std::ofstream(dir.path() / "savedata.ini", std::ios::binary) << kSave; }
    p.run = run_game_binary(dir, script, "--seed 11 --clock 1798070000");
    const BinaryRun history = test::run({game_command({"--history", "--data-dir", arg(dir.path())})});
    EXPECT_EQ(history.status, 0) << history.err;
    std::istringstream lines(history.out);
    for (std::string line; std::getline(lines, line);) p.records.push_back(nlohmann::json::parse(line));
    p.save = read_file(dir.path() / "savedata.ini");
    return p;
}

// Every card of the record paid by the paytable for its marks and hits, the
// money after the money before, plus the top-up, less the stake of every
// card, plus their pay, and the save holding it. The cards' marks, in order.
std::vector<std::vector<int>> check_record(const nlohmann::json& r, const std::string& save) {
    std::set<int> drawn;
    for (const auto& d : r["drawn"]) drawn.insert(d.get<int>());
    EXPECT_EQ(drawn.size(), 20u);
    const int bet = r["bet"];
    const long long denom = r["denom"];
    long long paid = 0;
    std::vector<std::vector<int>> marks;
    for (const auto& c : r["cards"]) {
        std::vector<int> m;
        int hits = 0;
        for (const auto& k : c["marked"]) {
            m.push_back(k.get<int>());
            hits += drawn.count(k.get<int>()) ? 1 : 0;
        }
        const int spots = static_cast<int>(m.size());
        EXPECT_EQ(c["spots"], spots);
        EXPECT_EQ(c["hits"], hits);
        EXPECT_EQ(c["multiplier"], multiplier(spots, hits).value_or(0));
        EXPECT_EQ(c["paid"], pays(bet, spots, hits));
        paid += c["paid"].get<long long>();
        marks.push_back(std::move(m));
    }
    const long long before = cents_of(r["money_before"]);
    const long long stake = static_cast<long long>(bet) * static_cast<long long>(marks.size()) * denom;
    EXPECT_EQ(cents_of(r["top_up"]), before < 2000 || before < stake ? 50000 : 0);
    const long long after = before + cents_of(r["top_up"]) - stake + paid * denom;
    EXPECT_EQ(cents_of(r["money_after"]), after);
    EXPECT_NE(save.find("credit=" + std::to_string(after / 100) + "\n"), std::string::npos) << save;
    return marks;
}

TEST(MultiCardGame, FiveNumbersTouchedAndPickAllPlayTwentyCardsOfFiveSpots) {
    std::string script = kToCards;
    script += "touch BetMax\nframes 1\n";
    for (const int k : {3, 14, 25, 46, 77}) script += "touch Normal" + std::to_string(k) + "\nframes 1\n";
    script += "touch PickAllButton\nframes 1\ntouch StartRoll\nuntil ispicking == 0 max 3000\ndump\n";
    const Played p = play(script);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.records.size(), 1u);
    const nlohmann::json& r = p.records[0];
    EXPECT_EQ(r["bet"], 10);
    EXPECT_EQ(cents_of(r["money_before"]), 15000);
    EXPECT_EQ(cents_of(r["top_up"]), 50000);  // below the $200 stake of twenty cards
    const auto marks = check_record(r, p.save);
    ASSERT_EQ(marks.size(), 20u);
    EXPECT_EQ(marks[0], (std::vector<int>{3, 14, 25, 46, 77}));
    std::set<std::vector<int>> different;
    for (const auto& m : marks) {
        EXPECT_EQ(m.size(), 5u);
        different.insert(m);
    }
    EXPECT_GT(different.size(), 15u) << "each card is a quick pick of its own";
    EXPECT_EQ(r["seq"], 20);  // each card counts as a game
}

TEST(MultiCardGame, ThreeMarksCopiedToEveryCardAndAHurriedDrawArePaidExactly) {
    std::string script = kToCards;
    script +=
        "touch MultiCardBack\nuntil room == StatsRoom max 10\ntouch MultiCardButton\n"
        "until room == MultiCardRoom max 10\ntouch BetMax\nframes 1\ntouch EraseAllButton\nframes 1\n";
    for (const int k : {10, 20, 30}) script += "touch Normal" + std::to_string(k) + "\nframes 1\n";
    script +=
        "touch CopyAllButton\nframes 1\ntouch StartRoll\nframes 3\ntouch StartRoll\n"
        "until ispicking == 0 max 30\ndump\n";
    const Played p = play(script);
    ASSERT_EQ(p.run.status, 0) << "the draw was not over 30 frames after the second START\n" << p.run.err;
    const auto dump = nlohmann::json::parse(p.run.lines().back());
    // The tube holds the twenty balls, the record's draw.
    std::set<int> balls;
    for (const auto& o : dump["objects"]) {
        const std::string name = o["name"];
        if (name.size() > 2 && name.rfind("Bs", 0) == 0) balls.insert(std::stoi(name.substr(2)));
    }
    EXPECT_EQ(balls.size(), 20u);
    ASSERT_EQ(p.records.size(), 1u);
    const auto marks = check_record(p.records[0], p.save);
    ASSERT_EQ(marks.size(), 20u);
    for (const auto& m : marks) EXPECT_EQ(m, (std::vector<int>{10, 20, 30}));
    std::vector<int> drawn;
    for (const auto& d : p.records[0]["drawn"]) drawn.push_back(d.get<int>());
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), balls);
}

}  // namespace
}  // namespace ardessa::test
