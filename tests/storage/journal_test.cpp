// The record of games is the save's journal: a settled game reaches the
// record first and the save after it. A stop between the two is rolled
// forward at the next start; a record that cannot be written holds the save
// back; and a save played from memory records nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/storage/ini_document.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "play/play_fixture.hpp"
#include "state/money.hpp"
#include "support/binary.hpp"
#include "support/faulty_file_system.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

double games_saved(Harness& h) { return h.stored("fakemoney", "wins") + h.stored("fakemoney", "losses"); }

// One game from START to its settlement; `arm` runs once START's stake and
// the last ball (the game under way, in the record) are on disk. With
// `hold_record`, the settlement's record waits until the settlement has
// handed over its save too, as a slow disk would make it: a fault of that
// write then meets a save already waiting, whatever the threads' pace.
void play_a_game(Table& t, FaultyFileSystem& files, const FaultyFileSystem::Rule* arm, bool hold_record = false) {
    t.tap("StartRoll");
    for (int i = 0; i < 2000 && t.s().ispicking == 1 && t.s().marked < kBalls; ++i) t.h.frames(1);
    t.h.storage().flush();
    if (hold_record) files.add({.call = Call::Rename, .hold = true, .times = 1, .path = "history.jsonl"});
    if (arm) files.add(*arm);
    for (int i = 0; i < 2000 && t.s().ispicking == 1; ++i) t.h.frames(1);
    ASSERT_EQ(t.s().ispicking, 0);
    if (hold_record) {
        ASSERT_TRUE(files.wait_held()) << "the record was never written";
        files.release();
    }
    t.h.storage().flush();
}

// A game ready to START whose file calls go through `files`.
struct FaultyTable {
    FaultyFileSystem files;
    Table t{options()};
    HarnessOptions options() {
        HarnessOptions o;
        o.files = &files;
        return o;
    }
    FaultyTable() { t.ready(2, {1, 2, 3, 4, 5}); }
};

struct Folder {
    std::string save;
    std::deque<std::string> record;
};

Folder restarted(Table& t, FaultyFileSystem& files) {
    t.h.restart();
    files.clear();
    t.h.storage().flush();
    return {t.h.save_text(), t.h.history().lines()};
}

TEST(Journal, AStopBetweenTheRecordAndTheSaveIsRolledForwardAtTheNextStart) {
    FaultyTable clean;
    play_a_game(clean.t, clean.files, nullptr);
    const Folder want = restarted(clean.t, clean.files);
    ASSERT_EQ(want.record.size(), 1u);

    FaultyTable game;
    Table& t = game.t;
    FaultyFileSystem& files = game.files;
    // The settlement's save and the writer's last try as the app ends never
    // land: as if the power went right after the record was written.
    const FaultyFileSystem::Rule power_cut{.call = Call::Rename, .error = EIO, .times = 2, .path = "savedata.ini"};
    play_a_game(t, files, &power_cut);
    EXPECT_EQ(t.h.history().lines().size(), 1u);
    EXPECT_EQ(games_saved(t.h), 0);  // the record is ahead of the save on disk

    const Folder got = restarted(t, files);
    EXPECT_EQ(games_saved(t.h), 1);
    const auto last = parse_record(got.record.back());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->seq, 1);
    EXPECT_EQ(t.h.stored("fakemoney", "credit"), last->money_after);
    EXPECT_EQ(got.save, want.save);  // byte for byte the save of a game never cut short
    EXPECT_EQ(got.record, want.record);
}

TEST(Journal, ARecordThatCannotBeWrittenHoldsTheSaveBackUntilBothCan) {
    FaultyTable game;
    Table& t = game.t;
    FaultyFileSystem& files = game.files;
    const double staked = t.s().credit - 0.02;
    const FaultyFileSystem::Rule no_record{.call = Call::Rename, .error = ENOSPC, .path = "history.jsonl"};
    play_a_game(t, files, &no_record);
    EXPECT_TRUE(t.h.history().lines().size() == 1u);  // in memory
    // On disk the record holds the game only as it was under way.
    std::string text = read_file(t.h.save_path().parent_path() / "history.jsonl");
    if (!text.empty()) text.pop_back();
    const auto on_disk = parse_record(text);
    EXPECT_TRUE(on_disk && on_disk->interrupted);
    EXPECT_EQ(games_saved(t.h), 0);  // the save waits for its journal
    EXPECT_EQ(t.h.stored("fakemoney", "credit"), staked);
    EXPECT_FALSE(t.h.storage().last_write_ok());

    // Still failing: the next save tries the record first, and waits again.
    t.tap("SpeedPick");
    t.h.storage().flush();
    EXPECT_EQ(games_saved(t.h), 0);

    files.clear();  // the disk has room again: the next save carries both
    t.tap("SpeedPick");
    t.h.storage().flush();
    EXPECT_EQ(games_saved(t.h), 1);
    EXPECT_EQ(read_file(t.h.save_path().parent_path() / "history.jsonl"), t.h.history().lines().front() + "\n");
    EXPECT_TRUE(t.h.storage().last_write_ok());
}

TEST(Journal, AtTheEndTheRecordIsTriedFirstAndTheSaveOnlyAfterIt) {
    for (const bool record_recovers : {true, false}) {
        SCOPED_TRACE(record_recovers);
        FaultyTable game;
        Table& t = game.t;
        FaultyFileSystem& files = game.files;
        // Fails while the game runs; at the end only if it never recovers
        // (a rename of the record: the settlement's and the next save's try).
        const FaultyFileSystem::Rule no_record{
            .call = Call::Rename, .error = ENOSPC, .times = record_recovers ? 1 : -1, .path = "history.jsonl"};
        play_a_game(t, files, &no_record, true);
        ASSERT_EQ(games_saved(t.h), 0);
        t.h.restart();  // the last launch's writer finishes first
        files.clear();
        EXPECT_EQ(games_saved(t.h), record_recovers ? 1 : 0);
        // Never recovered, the record holds the game as the disk last had it:
        // under way, so cut off, its stake taken as the save has it.
        ASSERT_EQ(t.h.history().lines().size(), 1u);
        const auto r = parse_record(t.h.history().lines().back());
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->interrupted, !record_recovers);
        EXPECT_EQ(t.h.stored("fakemoney", "credit"), r->money_after);
    }
}

// A game by touches for a player whose save is out of reach (no grant, no
// welcome: START's top-up pays for it).
const char* kGameFromMemory =
    "touch Play\nframes 2\ntouch Go\nframes 2\ntouch SpeedPick\nframes 1\ntouch SpeedPick\nframes 1\n"
    "touch BetMax\nframes 1\ntouch Normal5\nframes 1\ntouch Normal15\nframes 1\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\nquit\n";

// Two games of a new player: the grant and its welcome, then the games
// (the preferences as they were: they live in the save alone).
const char* kFirstTwoGames =
    "touch Play\nframes 2\ntouch MessageBox\nframes 1\ntouch Go\nframes 2\ntouch BetMax\nframes 1\ntouch "
    "Normal5\nframes 1\ntouch Normal15\nframes 1\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\nquit\n";

// A fresh install whose first save never reached the disk while the record
// of its games did (the writer's first write a record, then a stop): the
// record is the player's history. The next start takes the grant as given,
// counts the recorded games, numbers on from them, and the save and the
// record come out as if the save had been written.
TEST(Journal, ARecordWithoutASaveIsThePlayersHistoryAtTheNextStart) {
    TempDir clean, cut;
    const std::vector<std::string> args{"--seed", "5", "--clock", "1798070000"};
    ASSERT_EQ(run_game_binary(clean, kFirstTwoGames, args).status, 0);
    fs::copy_file(clean.path() / "history.jsonl", cut.path() / "history.jsonl");
    for (const TempDir* dir : {&clean, &cut}) {
        const auto run = run_game_binary(*dir, kGameFromMemory, args);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(read_file(cut.path() / "savedata.ini"), read_file(clean.path() / "savedata.ini"));
    EXPECT_EQ(read_file(cut.path() / "history.jsonl"), read_file(clean.path() / "history.jsonl"));
    const auto history = test::run({game_command({"--history", "--data-dir", arg(cut.path())})});
    std::vector<std::int64_t> seqs;
    for (const auto& line : history.lines())
        if (const auto r = parse_record(line)) seqs.push_back(r->seq);
    EXPECT_EQ(seqs, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_NE(read_file(cut.path() / "savedata.ini").find("firstlaunch=2\n"), std::string::npos);
}

// A draw cut off by a kill: the stake stays taken, and the next start finds
// the game in the record as cut off, with the balls that fell, paid
// nothing, counted as no game; the games after it number on and carry the
// money on from it.
TEST(Journal, AGameKilledMidDrawIsRecordedAsCutOff) {
    TempDir dir;
    const fs::path history = dir.path() / "history.jsonl";
    RunningGame game({"--headless", "--script", "-", "--data-dir", arg(dir.path()), "--seed", "5"});
    game.send(std::string(kFirstTwoGames).substr(0, std::string(kFirstTwoGames).find("touch StartRoll")) +
              "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\n"  // one whole game
              "touch StartRoll\nframes 1\nuntil marked == 5 max 3000\n");   // five balls of the next
    // The game under way reaches the disk as the draw goes; then the kill.
    // The first game's own draw passes five balls too: the game cut off is
    // the one after a settled record.
    std::optional<GameRecord> cut;
    for (int i = 0; i < 6000 && !(cut && cut->balls == 5); ++i) {
        cut.reset();
        const std::string text = fs::exists(history) ? read_file(history) : std::string();
        if (std::count(text.begin(), text.end(), '\n') >= 2) {
            const auto last = text.rfind('\n', text.size() > 1 ? text.size() - 2 : 0);
            cut = parse_record(text.substr(last == std::string::npos ? 0 : last + 1,
                                           text.size() - (last == std::string::npos ? 0 : last + 1) - 1));
        }
        if (!(cut && cut->balls == 5)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(cut && cut->interrupted && cut->balls == 5);
    game.kill();
    EXPECT_EQ(game.wait(), test::kKilledStatus);

    const auto run = run_game_binary(dir, kGameFromMemory, {"--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shown = test::run({game_command({"--history", "--data-dir", arg(dir.path())})});
    ASSERT_EQ(shown.status, 0);
    std::vector<GameRecord> games;
    for (const auto& line : shown.lines())
        if (const auto r = parse_record(line)) games.push_back(*r);
    ASSERT_EQ(games.size(), 3u) << shown.out;
    EXPECT_NE(shown.lines()[1].find("\"interrupted\":true"), std::string::npos) << shown.out;
    EXPECT_EQ(games[1], *cut);
    EXPECT_EQ(games[1].seq, 1);  // no game of the save's count
    EXPECT_EQ(games[1].paid, 0);
    EXPECT_EQ(to_cents(games[1].money_before), to_cents(games[0].money_after));
    EXPECT_EQ(to_cents(games[1].money_after), to_cents(games[1].money_before) - stake_cents(games[1]));
    EXPECT_EQ(to_cents(games[2].money_before), to_cents(games[1].money_after));  // the stake stays taken
    EXPECT_FALSE(games[2].interrupted);
    EXPECT_EQ(games[2].seq, 2);
    const std::string save = read_file(dir.path() / "savedata.ini");
    EXPECT_EQ(IniDocument::parse(save).read("fakemoney", "losses") + IniDocument::parse(save).read("fakemoney", "wins"),
              2);
    EXPECT_EQ(IniDocument::parse(save).read("fakemoney", "credit"), games[2].money_after);
}

TEST(Journal, ASavePlayedFromMemoryRecordsNothing) {
    for (const char* what : {"a link to nothing", "a folder"}) {
        SCOPED_TRACE(what);
        TempDir dir;
        if (std::string(what) == "a folder")
            fs::create_directory(dir.path() / "savedata.ini");
        else if (kSymbolicLinks)
            fs::create_symlink(dir.path() / "unmounted" / "save.ini", dir.path() / "savedata.ini");
        else
            continue;  // std::filesystem makes no symbolic links here
        const auto run = run_game_binary(dir, kGameFromMemory, {"--seed", "3"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(fs::exists(dir.path() / "history.jsonl"));
        const auto history = test::run({game_command({"--history", "--data-dir", arg(dir.path())})});
        EXPECT_EQ(history.out, "");
    }
}

}  // namespace
}  // namespace ardessa::test
