// A launch whose system gives no random source, through the services'
// entropy: the draws are off for the whole launch. START and QUICK PICK are
// refused on both game screens (so autoplay is not offered and no stake is
// taken), the prompt's line says why, a screen reader hears it, and the log
// has one line. A source that gives bytes seeds the generator with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/runtime/access.hpp"
#include "play/draw.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/game/panel.hpp"
#include "screens/game/start_roll.hpp"
#include "support/harness.hpp"
#include "support/screen_text.hpp"

namespace ardessa::test {
namespace {

// Options for a launch with 500 credit whose entropy source either succeeds or fails. With gives
// true it writes 1, 2, 3 and so on into the bytes and returns true; with gives false it leaves
// zeros, sets the reason and returns false.
HarnessOptions launch(bool gives) {
    HarnessOptions o;
    o.save_text = "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=500\n";
    // Captures gives by value, because the lambda is called after launch() has returned.
    o.entropy = [gives](std::span<std::uint8_t> out, std::string* why) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(gives ? i + 1 : 0);
        // The caller may pass no place for the reason; the test looks for this text, in brackets,
        // in the log line.
        if (!gives && why) *why = "nothing here";
        return gives;
    };
    return o;
}

// Points into the tree passed in, so that tree has to outlive the result. Null when no node has
// the id, which is why callers assert before they dereference.
const AccessNode* node(const AccessTree& t, const std::string& id) {
    for (const AccessNode& n : t.nodes)
        if (n.id == id) return &n;
    return nullptr;
}

bool heard(const AccessTree& t, const std::string& text) {
    return std::any_of(t.nodes.begin(), t.nodes.end(), [&](const AccessNode& n) { return n.name == text; });
}

TEST(NoRandomSourceScreens, NothingIsDrawnAndNoStakeTakenOnEitherScreen) {
    for (const bool cards : {false, true}) {
        SCOPED_TRACE(cards ? "four cards" : "the game screen");
        // Capture has to start before the Harness is built, since the log line is expected by the
        // time its constructor returns.
        testing::internal::CaptureStderr();
        Harness h(launch(false));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("the system gives no random source (nothing here)"), std::string::npos) << log;
        EXPECT_TRUE(h.game().draws_off());

        cards ? h.enter_cards() : h.enter_game();
        h.touch("BetOne");
        h.frames(1);
        h.touch("Normal1");
        h.touch("Normal2");
        h.frames(1);
        // A bet and two marks are already in place, so neither can be the reason START is refused.
        EXPECT_TRUE(shows(texts(h.draw()), kDrawsOffText));
        EXPECT_FALSE(shows_part(texts(h.draw()), "TOUCH START"));
        const AccessTree t = h.room().access(&h.game().draw_list());
        EXPECT_TRUE(heard(t, kDrawsOffText));
        ASSERT_NE(node(t, "StartRoll"), nullptr);
        EXPECT_TRUE(node(t, "StartRoll")->disabled);
        ASSERT_NE(node(t, "QuickPick"), nullptr);
        EXPECT_TRUE(node(t, "QuickPick")->disabled);

        // Empties the queue, so that what is taken after the touch was said since this point.
        h.game().take_announcements();
        h.touch("StartRoll");
        h.frames(1);
        const auto said = h.game().take_announcements();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back().text, kDrawsOffText);
        h.touch("QuickPick");
        // Enough frames for numbers or a draw to show up if the touch had wrongly started one.
        h.frames(300);
        EXPECT_EQ(h.state().ispicking, 0);
        EXPECT_EQ(h.state().credit, 500);
        EXPECT_EQ(h.stored("fakemoney", "credit"), 500);
        EXPECT_TRUE(h.history().lines().empty());
        EXPECT_EQ(h.state().n[1], Marked);
        EXPECT_EQ(h.state().n[2], Marked);
        // Counts over the whole board: Normal1 and Normal2 are still the only marks, so QUICK PICK
        // placed none.
        EXPECT_EQ(std::count(h.state().n.begin(), h.state().n.end(), Marked), 2);
        const auto* start = h.room().find_as<StartRoll>("StartRoll");
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->disabled());
        const AccessTree after = h.room().access(&h.game().draw_list());
        ASSERT_NE(node(after, std::string(kAutoPlayName)), nullptr);
        EXPECT_TRUE(node(after, std::string(kAutoPlayName))->disabled) << "autoplay is offered";
    }
}

TEST(NoRandomSourceScreens, ASourceThatGivesBytesSeedsTheDrawWithThem) {
    testing::internal::CaptureStderr();
    Harness h(launch(true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(h.game().draws_off());
    h.enter_game();
    h.touch("BetOne");
    h.frames(1);
    h.touch("Normal1");
    h.touch("Normal2");
    h.frames(1);
    EXPECT_FALSE(shows(texts(h.draw()), kDrawsOffText));
    EXPECT_TRUE(shows(texts(h.draw()), "MAKE BET - MARK SPOTS AND TOUCH START"));
    h.touch("StartRoll");
    h.frames(400);
    ASSERT_EQ(h.history().lines().size(), 1u);

    // The first ball is the generator's first number for the 40 bytes given.
    std::array<std::uint8_t, RngSeed::kBytes> bytes{};
    // Has to stay the same pattern as launch() writes, byte i holding i + 1, or the two generators
    // part ways.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    Rng rng(RngSeed::of_bytes(bytes));
    const int first = draw_number(rng);
    // The bracket ties the match to the first ball and the comma ends the number: for 7 the text
    // is "drawn":[7, which a draw starting with 70 does not contain. A number taken from the
    // generator before the first ball would shift the sequence and normally fail this.
    EXPECT_NE(h.history().lines().front().find("\"drawn\":[" + std::to_string(first) + ","), std::string::npos)
        << h.history().lines().front();
}

}  // namespace
}  // namespace ardessa::test
