// The multi-card screen keeps its cards and the bet on each: when the
// player leaves and comes back, and across launches, in a file of their own
// beside the save, written only when they change. A damaged file, or
// something else in its place, gives empty cards and a line in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/kept_cards.hpp"
#include "screens/multi/card_places.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

struct Screen {
    explicit Screen(HarnessOptions o = {}) : h(std::move(o)) { enter(); }
    void enter() {
        h.enter_cards();
        h.frames(1);
    }
    void tap(const std::string& name) {
        h.touch(name);
        h.frames(1);
    }
    // Card `card` (1 first) on the board, then `numbers` touched.
    void mark(int card, const std::vector<int>& numbers) {
        tap("CardTab" + std::to_string(card));
        for (const int k : numbers) tap("Normal" + std::to_string(k));
    }
    void leave() {
        tap("MultiCardBack");
        ASSERT_TRUE(h.run_until_room("StatsRoom"));
    }
    // The file once every write handed over is on disk.
    std::string file() {
        h.storage().flush();
        return fs::exists(h.cards_path()) ? read_file(h.cards_path()) : std::string("(none)");
    }
    std::vector<std::vector<int>> marks() {
        std::vector<std::vector<int>> out;
        for (const Card& c : h.state().cards) out.push_back(marked_numbers(c));
        return out;
    }
    Harness h;
};

// Cards 1 and 2 marked at a bet of 3, the rest left empty.
std::vector<std::vector<int>> marked_at_three(Screen& t) {
    for (int i = 0; i < 3; ++i) t.tap("BetOne");
    t.mark(1, {5, 17, 33});
    t.mark(2, {80, 1});
    std::vector<std::vector<int>> want(kMultiCardCount);
    want[0] = {5, 17, 33};
    want[1] = {1, 80};
    return want;
}

std::string text_of(int bet, const std::vector<std::vector<int>>& cards) {
    KeptCards k;
    k.bet = bet;
    for (const auto& numbers : cards) {
        Card c;
        for (const int n : numbers) c.marks[static_cast<std::size_t>(n)] = 1;
        c.spots = static_cast<int>(numbers.size());
        k.cards.push_back(c);
    }
    while (!k.cards.empty() && k.cards.back().spots == 0) k.cards.pop_back();
    return kept_cards_text(k);
}

TEST(KeptCardsScreen, TheCardsAndTheBetAreThereAfterLeavingAndComingBack) {
    Screen t;
    EXPECT_EQ(t.file(), "(none)");  // nothing set, nothing written
    const auto want = marked_at_three(t);
    EXPECT_EQ(t.file(), text_of(3, want));
    t.leave();
    EXPECT_EQ(t.h.state().bet, 0);  // leaving clears the bet, as ever
    t.enter();
    EXPECT_EQ(t.marks(), want);
    EXPECT_EQ(t.h.state().bet, 3);
    EXPECT_EQ(t.h.state().card, 0);
    // Card 1 is on the board, open to marking, and START plays at once.
    EXPECT_EQ(t.h.find("Normal5")->sprite.shown_frame(), Marked);
    t.tap("StartRoll");
    EXPECT_EQ(t.h.state().ispicking, 1);
    EXPECT_EQ(t.h.state().cards.size(), static_cast<std::size_t>(kMultiCardCount));
}

TEST(KeptCardsScreen, ANewLaunchFindsThemAsTheyWereLeft) {
    Screen t;
    auto want = marked_at_three(t);
    // Changed in the very frame that leaves the screen: kept too.
    t.h.touch("Normal60");
    t.h.touch("MultiCardBack");
    t.h.frames(1);
    ASSERT_TRUE(t.h.run_until_room("StatsRoom"));
    want[1] = {1, 60, 80};
    t.h.restart();
    t.enter();
    EXPECT_EQ(t.marks(), want);
    EXPECT_EQ(t.h.state().bet, 3);
    EXPECT_EQ(t.file(), text_of(3, want));
    // The classic screen is as it always was: no bet, an empty board.
    t.leave();
    t.h.touch("Go");
    ASSERT_TRUE(t.h.run_until_room("ClassicRoom"));
    EXPECT_EQ(t.h.state().bet, 0);
    EXPECT_EQ(t.h.state().cards.size(), 1u);
    EXPECT_EQ(t.h.state().numberspicked, 0);
}

TEST(KeptCardsScreen, TheFileIsWrittenOnlyWhenTheCardsOrTheBetChange) {
    HarnessOptions o;
    const std::string by_hand = "[cards]\r\nbet=2\r\ncard1 = 5 4\r\ncard2=6 7\r\ncard3=\r\n";
    o.prepare = [&](const fs::path& dir) { write_file(dir / "cards.ini", by_hand); };
    Screen t(o);
    // Written by hand, read, and not rewritten in our words by a visit.
    EXPECT_EQ(t.marks()[0], (std::vector<int>{4, 5}));
    t.leave();
    t.enter();
    t.tap("CardTab2");
    EXPECT_EQ(t.file(), by_hand);
    fs::remove(t.h.cards_path());
    t.tap("CardTab1");
    t.tap("StartRoll");
    for (int i = 0; i < 3000 && t.h.state().ispicking == 1; ++i) t.h.frames(1);
    ASSERT_EQ(t.h.state().ispicking, 0);
    EXPECT_EQ(t.file(), "(none)");
    // A Quick Pick is written once it has placed its numbers: one text of the whole card.
    t.tap("BetOne");  // the re-bet after a game opens the cards again
    t.tap("QuickPick");
    t.h.frames(30);
    std::vector<std::vector<int>> want = t.marks();
    EXPECT_EQ(want[0].size(), 2u);
    EXPECT_EQ(t.file(), text_of(1, want));
}

TEST(KeptCardsScreen, ADamagedFileGivesEmptyCardsAndALogLineAndStaysUntilTheyChange) {
    const std::string damaged = "[cards]\nbet = 3\ncard1 = 1 2 81\n";
    HarnessOptions o;
    o.prepare = [&](const fs::path& dir) { write_file(dir / "cards.ini", damaged); };
    ::testing::internal::CaptureStderr();
    Screen t(o);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ignoring the multi-card screen's kept cards in " + t.h.cards_path().string() +
                       " (line 3: card1 marks 81, not a number from 1 to 80)"),
              std::string::npos)
        << log;
    EXPECT_EQ(t.marks(), std::vector<std::vector<int>>(kMultiCardCount));
    EXPECT_EQ(t.h.state().bet, 0);
    t.leave();
    t.enter();
    EXPECT_EQ(t.file(), damaged);
    t.tap("BetMax");
    EXPECT_EQ(t.file(), text_of(10, std::vector<std::vector<int>>(kMultiCardCount)));
}

TEST(KeptCardsScreen, AFolderInItsPlaceIsLeftAloneAndTheCardsAreKeptForTheLaunch) {
    HarnessOptions o;
    o.prepare = [](const fs::path& dir) { fs::create_directory(dir / "cards.ini"); };
    ::testing::internal::CaptureStderr();
    Screen t(o);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("is not remembered: " + t.h.cards_path().string() + " is left as it is"), std::string::npos)
        << log;
    const auto want = marked_at_three(t);
    t.leave();
    t.enter();
    EXPECT_EQ(t.marks(), want);
    t.h.storage().flush();
    EXPECT_TRUE(fs::is_directory(t.h.cards_path()));
    EXPECT_TRUE(fs::is_empty(t.h.cards_path()));
}

TEST(KeptCardsScreen, ALinkToAFileIsFollowedAndALinkToNothingIsLeftAlone) {
    HarnessOptions o;
    o.prepare = [](const fs::path& dir) {
        write_file(dir / "mine.ini", text_of(5, {{9, 10}}));
        fs::create_symlink(dir / "mine.ini", dir / "cards.ini");
    };
    {
        Screen t(o);
        EXPECT_EQ(t.marks()[0], (std::vector<int>{9, 10}));
        EXPECT_EQ(t.h.state().bet, 5);
        t.tap("Normal11");
        t.h.storage().flush();
        EXPECT_TRUE(fs::is_symlink(t.h.cards_path()));
        EXPECT_NE(read_file(t.h.cards_path().parent_path() / "mine.ini").find("card1 = 9 10 11\n"), std::string::npos);
    }
    o.prepare = [](const fs::path& dir) { fs::create_symlink(dir / "gone" / "cards.ini", dir / "cards.ini"); };
    ::testing::internal::CaptureStderr();
    Screen t(o);
    ::testing::internal::GetCapturedStderr();
    marked_at_three(t);
    t.h.storage().flush();
    EXPECT_TRUE(fs::is_symlink(t.h.cards_path()));
    EXPECT_FALSE(fs::exists(t.h.cards_path().parent_path() / "gone"));
}

}  // namespace
}  // namespace ardessa::test
