// START and the draw, frame for frame: the timer chain at every speed, the
// frame lost to each repeated number, the columns, the sounds, the repeat
// game and leaving mid-draw.
#include <gtest/gtest.h>

#include "platform/runtime/frames.hpp"
#include "play_fixture.hpp"
#include "state/money.hpp"

namespace ardessa::test {
namespace {

int balls_drawn(const GameState& s) {
    int c = 0;
    for (int i = 1; i <= kBalls; ++i)
        if (s.z[static_cast<std::size_t>(i)] != 0) ++c;
    return c;
}

struct Timeline {
    long long start = 0;
    long long launch = 0;
    std::vector<long long> ball = std::vector<long long>(kBalls + 1, 0);
    long long locked = 0;
    long long settled = 0;
    std::vector<std::pair<long long, std::string>> sounds;
};

// Touch START and record the frame of every event until settlement.
Timeline run_and_record(Table& t) {
    Timeline tl;
    t.h.touch("StartRoll");
    t.h.frames(1);
    tl.start = t.now();
    EXPECT_EQ(t.s().ispicking, 1);
    EXPECT_TRUE(t.start().timer_pending(StartRoll::LaunchTimer));
    for (const auto& e : t.effects()) tl.sounds.emplace_back(tl.start, e);
    int seen = 0;
    for (int i = 0; i < 2000 && t.s().ispicking == 1; ++i) {
        t.h.frames(1);
        const long long f = t.now();
        if (!tl.launch && t.start().timer_pending(StartRoll::BallTimer)) tl.launch = f;
        for (int n = balls_drawn(t.s()); seen < n;) tl.ball[static_cast<std::size_t>(++seen)] = f;
        if (!tl.locked && t.s().gameover == 1) tl.locked = f;
        if (t.s().ispicking == 0) tl.settled = f;
        for (const auto& e : t.effects()) tl.sounds.emplace_back(f, e);
    }
    return tl;
}

TEST(DrawTiming, EveryTickFallsOnItsFrameAtEverySpeed) {
    struct Case {
        int speed;
        double seconds;
        std::vector<int> repeat_after;  // balls after which a drawn number comes up again
    } cases[] = {
        {1, 0.75, {}}, {2, 0.45, {}}, {3, 0.2, {}}, {1, 0.75, {5, 12, 12}}, {3, 0.2, {1, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " repeats " + std::to_string(c.repeat_after.size()));
        Table t;
        t.ready(1, {1, 2}, c.speed);
        const std::vector<int> draw = draw_of({1, 2});
        std::vector<int> seq;
        for (int k = 1; k <= kBalls; ++k) {
            seq.push_back(draw[static_cast<std::size_t>(k - 1)]);
            for (int after : c.repeat_after)
                if (after == k) seq.push_back(draw[0]);
        }
        t.draw_numbers(seq);
        t.effects();

        const Timeline tl = run_and_record(t);
        const long long T = tl.start;
        const int D = seconds_to_frames(c.seconds);
        const auto delay_before = [&](int k) {
            long long d = 0;
            for (int after : c.repeat_after)
                if (after < k) ++d;
            return d;
        };
        EXPECT_EQ(tl.launch, T + 1);
        for (int k = 1; k <= kBalls; ++k)
            EXPECT_EQ(tl.ball[static_cast<std::size_t>(k)], T + 1 + k * D + delay_before(k)) << "ball " << k;
        const long long R = static_cast<long long>(c.repeat_after.size());
        EXPECT_EQ(tl.locked, T + 1 + 21 * D + R);
        EXPECT_EQ(tl.settled, T + 2 + 21 * D + R);

        // One sound a ball, none for a repeat: Ding for the two marks, then Dong.
        ASSERT_EQ(tl.sounds.size(), 22u);
        EXPECT_EQ(tl.sounds[0], std::make_pair(T, std::string("MenuSelect")));
        for (int k = 1; k <= kBalls; ++k)
            EXPECT_EQ(tl.sounds[static_cast<std::size_t>(k)],
                      std::make_pair(tl.ball[static_cast<std::size_t>(k)], std::string(k <= 2 ? "Ding" : "Dong")));
        EXPECT_EQ(tl.sounds[21], std::make_pair(tl.settled, std::string("Win")));
        EXPECT_EQ(t.s().paid, 15);
    }
}

TEST(DrawTiming, TheTickAfterTheLastBallLocksTheBoardAndSettlementFollowsOneFrameLater) {
    Table t;
    t.ready(1, {5, 6, 7});
    t.draw_numbers(draw_of({}));
    t.tap("StartRoll");
    const long long T = t.now();
    const int D = seconds_to_frames(0.2);
    t.h.frames(static_cast<int>(T + 21 * D - t.now()));  // the frame before tick 21
    EXPECT_EQ(t.s().marked, 20);
    EXPECT_EQ(t.s().gameover, 0);
    t.effects();
    t.h.frames(1);
    EXPECT_EQ(t.s().marked, 0);
    EXPECT_EQ(t.s().gameover, 1);
    EXPECT_EQ(t.s().ispicking, 1);
    EXPECT_EQ(balls_drawn(t.s()), 20);
    EXPECT_TRUE(t.effects().empty());
    EXPECT_TRUE(t.start().timer_pending(StartRoll::SettleTimer));
    EXPECT_FALSE(t.start().timer_pending(StartRoll::BallTimer));
    t.h.frames(1);
    EXPECT_EQ(t.s().ispicking, 0);
    EXPECT_EQ(t.s().gameover, 1);
    EXPECT_EQ(balls_drawn(t.s()), 0);
    EXPECT_EQ(t.effects(), Sounds{"Lose"});
    EXPECT_EQ(t.h.room().count("Crown"), 1);
}

TEST(Draw, BallsAlternateColumnsAndTilesTurnHitOrDrawnBeforeTheBallExists) {
    Table t;
    t.ready(1, {10, 20, 30});
    const std::vector<int> draw = draw_of({20, 30});
    t.draw_numbers(draw);
    t.tap("StartRoll");
    for (int k = 1; k <= kBalls; ++k) {
        SCOPED_TRACE("ball " + std::to_string(k));
        ASSERT_TRUE(t.run_until([&] { return balls_drawn(t.s()) >= k; }));
        const int p = draw[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(t.s().z[static_cast<std::size_t>(k)], p);
        EXPECT_EQ(t.s().leftside, k % 2);
        EXPECT_EQ(t.s().n[static_cast<std::size_t>(p)], k <= 2 ? Hit : Drawn);
        Object* ball = t.h.find("Bs" + std::to_string(p));
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->x, k % 2 == 1 ? 200 : 240);
        EXPECT_EQ(ball->sprite.shown_frame(), k <= 2 ? 1 : 0);  // its look came from the changed tile
        EXPECT_EQ(t.s().hit, std::min(k, 2));
    }
    EXPECT_EQ(t.s().n[10], Marked);
}

TEST(Draw, StartTakesTheStakeAndSavesTheCredit) {
    struct Case {
        double credit;
        int bet_touches;
        long long after_cents;
    } cases[] = {{19.99, 10, 51989}, {20.00, 10, 1990}, {600, 3, 59997}};  // at 1 cent a credit
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.credit));
        Table t;
        t.s().credit = c.credit;
        t.bet(c.bet_touches);
        t.mark({1, 2});
        t.tap("StartRoll");
        EXPECT_EQ(to_cents(t.s().credit), c.after_cents);
        EXPECT_EQ(to_cents(t.h.stored("fakemoney", "credit")), c.after_cents);
        EXPECT_EQ(t.s().credits, c.after_cents);
        EXPECT_EQ(to_cents(t.s().session), c.bet_touches);
    }
}

TEST(Draw, StartIsRefusedSilentlyWithoutABetOrTwoMarks) {
    struct Case {
        int bets;
        std::vector<int> marks;
        bool accepted;
    } cases[] = {{0, {}, false}, {1, {}, false}, {1, {4}, false}, {1, {4, 5}, true}, {10, {1, 2, 3}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bets) + " bets, " + std::to_string(c.marks.size()) + " marks");
        Table t;
        t.bet(c.bets);
        for (int k : c.marks) t.tap_tile(k);
        t.effects();
        EXPECT_EQ(t.frame_of("StartRoll"), c.accepted ? 0 : 1);
        t.tap("StartRoll");
        EXPECT_EQ(t.s().ispicking, c.accepted ? 1 : 0);
        EXPECT_EQ(t.effects(), c.accepted ? Sounds{"MenuSelect"} : Sounds{});
        if (c.accepted) {
            EXPECT_EQ(t.frame_of("StartRoll"), 1);
        }
    }
}

TEST(Draw, AStartStraightAfterAGameRepeatsItAndClearsTheTubeOneFrameLater) {
    Table t;
    t.ready(4, {1, 2, 3});
    t.draw_numbers(draw_of({1, 2}));
    t.play_game();
    EXPECT_EQ(t.s().paid, 8);  // 3 spots, 2 hits: 2 x 4
    EXPECT_EQ(t.s().hit, 2);
    const auto wheels = t.h.room().find_all("Wheel");
    ASSERT_EQ(wheels.size(), 3u);
    EXPECT_EQ(t.h.room().count("Bs80"), 1);
    t.effects();

    t.draw_numbers(draw_of({3}));
    t.tap("StartRoll");
    EXPECT_EQ(t.effects(), Sounds{"MenuSelect"});
    EXPECT_EQ(t.s().gameover, 0);
    EXPECT_EQ(t.s().hit, 0);
    EXPECT_EQ(t.s().paid, 0);
    EXPECT_EQ(t.s().bet, 4);
    EXPECT_EQ(t.h.room().count("Crown"), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(t.s().n[static_cast<std::size_t>(k)], Marked);
    for (int k = 4; k <= 80; ++k) EXPECT_EQ(t.s().n[static_cast<std::size_t>(k)], Blank) << k;
    EXPECT_EQ(t.h.room().find_all("Wheel"), wheels);  // the same markers, on frame 0
    for (Object* w : wheels) EXPECT_EQ(w->sprite.shown_frame(), 0);
    EXPECT_EQ(t.h.room().count("Bs80"), 1);  // the tube is cleared one frame later
    EXPECT_TRUE(t.start().timer_pending(StartRoll::ClearTimer));
    t.h.frames(1);
    EXPECT_EQ(t.h.room().count("Bs80"), 0);
    EXPECT_EQ(t.s().falldown, 0);
    t.h.frames(static_cast<int>(seconds_to_frames(0.2) * 21 + 1));
    EXPECT_EQ(t.s().ispicking, 0);
    EXPECT_EQ(t.s().hit, 1);
    EXPECT_EQ(t.s().paid, 0);
}

TEST(Draw, TheFirstStartOfAVisitClearsNoTube) {
    Table t;
    t.bet(1);
    t.mark({1, 2});
    t.tap("StartRoll");
    EXPECT_FALSE(t.start().timer_pending(StartRoll::ClearTimer));
    EXPECT_TRUE(t.start().timer_pending(StartRoll::LaunchTimer));
}

TEST(Draw, SoundOffPlaysNothingAndTheGameIsTheSame) {
    Table t;
    t.s().sound = 2;
    t.ready(1, {1, 2});
    t.draw_numbers(draw_of({1, 2}));
    t.play_game();
    EXPECT_TRUE(t.effects().empty());
    EXPECT_EQ(t.s().paid, 15);
    EXPECT_EQ(t.h.stored("fakemoney", "wins"), 1);
}

TEST(Draw, LeavingMidDrawAbandonsItAndTheNextEntryDrawsTwentyBalls) {
    for (const bool by_back : {false, true}) {
        SCOPED_TRACE(by_back ? "Back key" : "HomeButton");
        Table t;
        t.ready(2, {1, 2, 3});
        t.tap("StartRoll");
        ASSERT_TRUE(t.run_until([&] { return t.s().marked >= 7; }));
        const std::string before = t.h.save_text();
        if (by_back)
            t.h.back();
        else
            t.h.touch("HomeButton");
        ASSERT_TRUE(t.h.run_until_room("GameStart", 3));
        t.h.frames(30);
        EXPECT_EQ(t.h.save_text(), before);  // the stake stays taken, nothing else is written
        EXPECT_EQ(to_cents(t.h.stored("fakemoney", "credit")), 9998);
        EXPECT_FALSE(t.h.stored_has("fakemoney", "losses"));
        EXPECT_EQ(t.s().bet, 0);

        t.h.enter_game();
        t.h.frames(1);
        EXPECT_EQ(t.s().ispicking, 0);
        EXPECT_EQ(t.s().marked, 0);
        EXPECT_EQ(balls_drawn(t.s()), 0);
        for (int k = 1; k <= 80; ++k) EXPECT_EQ(t.s().n[static_cast<std::size_t>(k)], Blank);
        EXPECT_EQ(t.h.room().count("Wheel"), 0);
        t.bet(1);
        t.mark({1, 2});
        t.tap("StartRoll");
        int most = 0;
        for (int i = 0; i < 2000 && t.s().gameover == 0; ++i) {
            t.h.frames(1);
            most = std::max(most, balls_drawn(t.s()));
        }
        EXPECT_EQ(most, 20);
        t.h.frames(1);
        EXPECT_EQ(t.s().ispicking, 0);
    }
}

}  // namespace
}  // namespace ardessa::test
