// The starting grant on the first visit to the statistics screen, from
// outside (the real binary and its dump) and in process (write groups).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "support/binary.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

struct Run {
    int status = -1;
    std::vector<std::string> dumps;
    std::string err;
};

Run run_binary(const TempDir& dir, const std::string& script) {
    const BinaryRun b = run_game_binary(dir, script, {"--seed", "7"});
    return {b.status, b.lines(), b.err};
}

bool has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

const std::string kWelcomeObject = R"({"name":"MessageBox","x":480,"y":340,)";
const std::string kWelcomeHeading =
    R"({"kind":"text","text":"Welcome to ARDESSA!","x":480,"y":250,"font":"body","align":"center"})";
const std::string kWelcomeBody =
    R"({"kind":"text","text":"As a newcomer we are granting you\n$500 of fake credits to play with!\n)"
    R"(If you run out of credits the game\nwill automatically give you more!","x":480,"y":300,"font":"body","align":"center"})";

double stored(const TempDir& dir, const char* section, const char* key) {
    return IniStorage(dir.path() / "savedata.ini").read(section, key);
}

TEST(StatsGrant, FirstVisitGrantsOnceWithTheWelcomeMessage) {
    TempDir dir;
    const auto r = run_binary(dir,
                              "touch Play\nuntil room == StatsRoom max 5\ndump\n"
                              "touch MessageBox\nframes 1\ndump\n"
                              "touch Return\nuntil room == GameStart max 5\n"
                              "touch Play\nuntil room == StatsRoom max 5\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);

    const std::string& first = r.dumps[0];
    EXPECT_TRUE(has(first, R"("firstlaunch":1,)"));
    EXPECT_TRUE(has(first, R"("credit":500,)"));
    EXPECT_TRUE(has(first, kWelcomeObject));
    EXPECT_TRUE(has(first, kWelcomeHeading));
    EXPECT_TRUE(has(first, kWelcomeBody));
    EXPECT_TRUE(has(first, R"({"kind":"text","text":"$500","x":785,"y":176,"font":"title","align":"center"})"));

    // Touching it removes it without a sound.
    EXPECT_FALSE(has(r.dumps[1], kWelcomeObject));
    EXPECT_FALSE(has(r.dumps[1], "Welcome to ARDESSA!"));
    EXPECT_TRUE(has(r.dumps[1], R"("sounds":[])"));

    // A later visit grants nothing and greets nobody.
    EXPECT_FALSE(has(r.dumps[2], "MessageBox"));
    EXPECT_TRUE(has(r.dumps[2], R"("credit":500,)"));
    EXPECT_TRUE(has(r.dumps[2], R"("firstlaunch":1,)"));

    EXPECT_EQ(stored(dir, "fakemoney", "credit"), 500);
    EXPECT_EQ(stored(dir, "prefs", "firstlaunch"), 1);
}

TEST(StatsGrant, BackWhileTheMessageShowsGoesHomeAndItNeverReturns) {
    TempDir dir;
    const auto r = run_binary(dir,
                              "touch Play\nuntil room == StatsRoom max 5\n"
                              "back\nframes 1\ndump\n"
                              "touch Play\nuntil room == StatsRoom max 5\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_TRUE(has(r.dumps[0], R"("room":"GameStart")"));
    EXPECT_FALSE(has(r.dumps[0], "MessageBox"));
    EXPECT_FALSE(has(r.dumps[1], "MessageBox"));
    EXPECT_TRUE(has(r.dumps[1], R"("credit":500,)"));
}

TEST(StatsGrant, ACreditAboveTheGrantIsKept) {
    TempDir dir;
    write_file(dir.path() / "savedata.ini", "[fakemoney]\ncredit=812.5\n");
    const auto r = run_binary(dir, "touch Play\nuntil room == StatsRoom max 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_TRUE(has(r.dumps[0], R"("credit":812.5,)"));
    EXPECT_TRUE(has(r.dumps[0], R"("firstlaunch":1,)"));
    EXPECT_TRUE(has(r.dumps[0], kWelcomeObject));
    EXPECT_EQ(stored(dir, "fakemoney", "credit"), 812.5);
    EXPECT_EQ(stored(dir, "prefs", "firstlaunch"), 1);
}

TEST(StatsGrant, AnUnreadableSaveFileGetsNoGrant) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "savedata.ini");
    const auto r = run_binary(dir, "touch Play\nuntil room == StatsRoom max 5\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_TRUE(has(r.dumps[0], R"("firstlaunch":0,)"));
    EXPECT_TRUE(has(r.dumps[0], R"("credit":0,)"));
    EXPECT_FALSE(has(r.dumps[0], "MessageBox"));
    EXPECT_TRUE(has(r.err, "grant")) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "savedata.ini"));
}

TEST(StatsGrant, TheGrantTopsMoneyUpToFiveHundredButNeverLowersIt) {
    struct Case {
        const char* save;
        double credit;
    } cases[] = {
        {"", 500},
        {"[fakemoney]\ncredit=20\n", 500},
        {"[fakemoney]\ncredit=-3.5\n", 500},
        {"[fakemoney]\ncredit=499.99\n", 500},
        {"[fakemoney]\ncredit=500\n", 500},
        {"[fakemoney]\ncredit=500.01\n", 500.01},
        {"[fakemoney]\ncredit=10000\n", 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        HarnessOptions o;
        o.save_text = c.save;
        Harness h(o);
        h.touch("Play");
        ASSERT_TRUE(h.run_until_room("StatsRoom"));
        EXPECT_EQ(h.state().credit, c.credit);
        EXPECT_EQ(h.stored("fakemoney", "credit"), c.credit);
        EXPECT_EQ(h.stored("prefs", "firstlaunch"), 1);
        EXPECT_NE(h.find("MessageBox"), nullptr);
    }
}

TEST(StatsGrant, NoGrantOnceTheCounterHasStarted) {
    for (const char* save : {"[prefs]\nfirstlaunch=1\n", "[prefs]\nfirstlaunch=7\n[fakemoney]\ncredit=3\n"}) {
        SCOPED_TRACE(save);
        HarnessOptions o;
        o.save_text = save;
        Harness h(o);
        const double before = h.state().credit;
        h.touch("Play");
        ASSERT_TRUE(h.run_until_room("StatsRoom"));
        EXPECT_EQ(h.state().credit, before);
        EXPECT_EQ(h.find("MessageBox"), nullptr);
    }
}

// Counts the write groups that reach the real storage.
class CountingStorage final : public Storage {
public:
    explicit CountingStorage(Storage& inner) : inner_(inner) {}
    double read(std::string_view s, std::string_view k) const override { return inner_.read(s, k); }
    bool contains(std::string_view s, std::string_view k) const override { return inner_.contains(s, k); }
    void write_group(std::span<const SaveValue> values) override {
        std::vector<std::string> keys;
        for (const auto& v : values) keys.emplace_back(v.key);
        groups.push_back(keys);
        inner_.write_group(values);
    }
    bool loaded() const override { return inner_.loaded(); }
    std::vector<std::vector<std::string>> groups;

private:
    Storage& inner_;
};

TEST(StatsGrant, CreditAndCounterAreSavedInOneWriteGroup) {
    TempDir dir;
    IniStorage ini(dir.path() / "savedata.ini");
    CountingStorage storage(ini);
    HeadlessAudio audio;
    HeadlessLinks links;
    HeadlessApp app;
    Services services{audio, storage, links, app, "linux"};
    GameSetup setup;
    setup.seed = 1;
    const std::unique_ptr<Game> started = make_game(services, std::move(setup));
    Game& game = *started;
    game.run_frame({});
    storage.groups.clear();  // the defaults of a fresh install

    FrameInput touch;
    touch.touches.push_back({480, 400});  // on Play
    game.run_frame(touch);
    ASSERT_EQ(game.room().name(), "StatsRoom");
    game.run_frame({});
    ASSERT_EQ(storage.groups.size(), 1u);
    EXPECT_EQ(storage.groups[0], (std::vector<std::string>{"credit", "firstlaunch"}));
}

}  // namespace
}  // namespace ardessa::test
