// The script driver, from outside: the real binary, its dump format, its
// errors, and byte-identical replays.
#include <gtest/gtest.h>

#include <string>

#include "support/binary.hpp"

namespace ardessa::test {
namespace {

using Run = BinaryRun;

Run run_binary(const std::vector<std::string>& args, const std::string& script, const TempDir& dir) {
    return run_game_binary(dir, script, args);
}

TEST(ScriptDriver, DumpHasEveryKeyInOrder) {
    TempDir dir;
    const auto r = run_binary({"--seed", "3", "--data-dir", arg(dir.path())}, "frames 1\ndump\n", dir);
    ASSERT_EQ(r.status, 0);
    std::size_t at = 0;
    for (const char* key : {"{\"frame\":1,", "\"room\":\"GameStart\"", "\"state\":{", "\"denom\":1", "\"n\":[",
                            "\"hitball\":[", "\"z\":[", "\"objects\":[", "{\"name\":\"Controller\",\"x\":0,\"y\":0,",
                            "\"draw\":[", "\"kind\":\"sprite\"", "\"kind\":\"text\"", "\"font\":\"body\"",
                            "\"align\":\"center\"", "\"sounds\":[\"BackgroundMusic1\"]", "\"music\":true", "\"urls\":[]",
                            "\"ended\":false}"}) {
        const auto found = r.out.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << r.out;
        at = found;
    }
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(ScriptDriver, SoundsAreThoseSinceThePreviousDump) {
    TempDir dir;
    const auto r = run_binary({"--data-dir", arg(dir.path())}, "dump\nframes 2\ndump\n", dir);
    ASSERT_EQ(r.status, 0);
    const auto second = r.out.substr(r.out.find('\n') + 1);
    EXPECT_NE(r.out.find("\"sounds\":[\"BackgroundMusic1\"]"), std::string::npos);
    EXPECT_NE(second.find("\"sounds\":[]"), std::string::npos);
}

TEST(ScriptDriver, ErrorsExitWithTheirStatus) {
    struct Case {
        const char* script;
        int status;
    } cases[] = {
        {"touch NoSuchThing\n", 2},
        {"until room == ClassicRoom max 5\n", 3},
        {"jump\n", 2},
        {"frames -1\n", 2},
        {"# a comment\n\nframes 1\nquit\ntouch NoSuchThing\n", 0},
        {"touch Play\nuntil room == StatsRoom max 3\n", 0},
        {"back\nframes 1\ndump\n", 0},
        {"frames 10000001\n", 2},                 // beyond any sane run: a mistake, not a hang
        {"frames 99999999999999999999\n", 2},
        {"until credit == 0 max 10000001\n", 2},
        {"until credit == abc max 5\n", 2},       // a value that is not a number is a bad command
        {"until room == Nowhere max 5\n", 2},     // no screen has that name
        {"until room == HelpRoom max 5\n", 3},
        {"until nosuch == 1 max 5\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        EXPECT_EQ(run_binary({"--data-dir", arg(dir.path())}, c.script, dir).status, c.status);
    }
}

TEST(ScriptDriver, AScriptThatCannotBeReadIsAnErrorAndABadLineIsQuotedShort) {
    TempDir dir;
    for (const std::string& script : {arg(dir.path()), arg(dir.path() / "missing.txt")}) {
        SCOPED_TRACE(script);
        const auto r = run({game_command({"--headless", "--script", script, "--data-dir", arg(dir.path())})});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("cannot open script"), std::string::npos);
    }
    const auto r = run_binary({"--data-dir", arg(dir.path())}, "frames 1\n" + std::string(1 << 20, 'x') + "\n", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find("(1048576 bytes)"), std::string::npos) << r.err.substr(0, 300);
}

TEST(ScriptDriver, KeySpaceStartsAGameExactlyAsATouchOnStart) {
    const std::string ready =
        "touch Play\nframes 2\ntouch MessageBox\nframes 1\ntouch Go\nframes 2\ntouch BetOne\nframes 1\n"
        "key 1\nframes 1\ntouch Normal7\nframes 1\nkey b\nframes 1\ntouch Normal9\nframes 1\n";
    TempDir a, b;
    const auto by_touch = run_binary({"--seed", "11"}, ready + "touch StartRoll\nframes 1\ndump\nframes 30\ndump\n", a);
    const auto by_key = run_binary({"--seed", "11"}, ready + "key space\nframes 1\ndump\nframes 30\ndump\n", b);
    ASSERT_EQ(by_touch.status, 0) << by_touch.err;
    ASSERT_EQ(by_key.status, 0) << by_key.err;
    EXPECT_NE(by_touch.out.find("\"ispicking\":1"), std::string::npos);
    EXPECT_EQ(by_key.out, by_touch.out);
    EXPECT_EQ(run_binary({}, "key nosuchkey\n", a).status, 2);
}

TEST(ScriptDriver, BackOnTheTitleScreenEndsTheApp) {
    TempDir dir;
    const auto r = run_binary({"--data-dir", arg(dir.path())}, "back\nframes 1\ndump\n", dir);
    EXPECT_NE(r.out.find("\"ended\":true"), std::string::npos);
}

TEST(ScriptDriver, TwoRunsWithTheSameSeedAreIdentical) {
    const std::string script =
        "touch Play\nframes 2\ntouch Go\nframes 2\n"
        "touch BetMax\nframes 1\n"
        "touch 319 123\ntouch 384 123\ntouch 449 123\ntouch 514 123\nframes 1\n"
        "touch StartRoll\nframes 200\ndump\nuntil ispicking == 0 max 2000\ndump\n";
    TempDir a, b;
    const auto ra = run_binary({"--seed", "42", "--data-dir", arg(a.path())}, script, a);
    const auto rb = run_binary({"--seed", "42", "--data-dir", arg(b.path())}, script, b);
    EXPECT_EQ(ra.status, 0);
    EXPECT_EQ(ra.out, rb.out);
    EXPECT_FALSE(ra.out.empty());
    EXPECT_EQ(read_file(a.path() / "savedata.ini"), read_file(b.path() / "savedata.ini"));
}

}  // namespace
}  // namespace ardessa::test

namespace ardessa::test {
namespace {

TEST(ScriptDriver, AWholeGameRunsWithTheAssetsFolderGone) {
    TempDir dir;
    const std::string shot = arg(dir.path() / "shot.png");
    const std::string script =
        "touch Play\nframes 2\ntouch MessageBox\nframes 1\ntouch Go\nframes 2\ntouch BetMax\nframes 1\n"
        "touch 319 123\ntouch 384 123\nframes 1\ntouch StartRoll\nuntil ispicking == 0 max 3000\n"
        "screenshot " + shot + "\ndump\n";
    const auto r = run_game_binary(dir, script, {"--seed", "9", "--assets", arg(dir.path() / "no-assets")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"room\":\"ClassicRoom\""), std::string::npos);
    EXPECT_NE(r.out.find("\"marked\":0"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
    EXPECT_NE(r.err.find("placeholder"), std::string::npos);  // said in the log
}

}  // namespace
}  // namespace ardessa::test
