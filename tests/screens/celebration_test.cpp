// The celebration of a win on the real game screen: its tier by the win,
// how long it lasts and what ends it, and that it is only drawn: touches go
// through it, and nothing else the game shows, does or saves changes.
#include "screens/game/celebration.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/catalog.hpp"
#include "platform/runtime/frames.hpp"
#include "play/play_fixture.hpp"
#include "screens/game/hit_glow.hpp"
#include "screens/game/panel.hpp"
#include "screens/palette.hpp"
#include "screens/game/tube.hpp"

namespace ardessa::test {
namespace {

using Tier = CelebrationTier;

const std::set<std::string> kShowSprites = {"HitBurst",  "TileShade", "PaidRowShine", "WinRays",
                                            "WinBanner", "WinCoin",   "WinSpark",     "WinBeam"};

bool same(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.name == b.name && a.frame == b.frame && a.x == b.x && a.y == b.y && a.x2 == b.x2 &&
           a.y2 == b.y2 && a.font == b.font && a.align == b.align && a.color == b.color;
}

std::vector<DrawCommand> drawn_by(Object& o) {
    DrawList list;
    o.on_draw(list);
    return list.commands();
}

// Any piece of a show in the frame's drawing.
bool show_drawn(const std::vector<DrawCommand>& draw) {
    return std::any_of(draw.begin(), draw.end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Sprite && kShowSprites.count(c.name) > 0;
    });
}

struct Visit : Table {
    Visit() { s().speedpick = 3; }
    Celebration& show() { return *h.room().find_as<Celebration>(kCelebrationName); }

    // A bet of `bet` credits on numbers 1 to `spots`, of which the first `hits` are drawn; run to settlement.
    void play(int spots, int hits, int bet = 1) {
        s().credit = 1000;
        if (s().gameover == 1) {
            tap("BetOne");  // the re-bet after a game: bet 1, board open
            bet -= 1;
        }
        if (s().numberspicked > 0) tap("Erase");
        this->bet(bet);
        std::vector<int> drawn;
        for (int k = 1; k <= spots; ++k) {
            tap_tile(k);
            if (k <= hits) drawn.push_back(k);
        }
        draw_numbers(draw_of(drawn));
        tap("StartRoll");
        ASSERT_TRUE(until_settled());
    }
};

TEST(Celebration, TierFollowsTheWin) {
    struct Case {
        int spots, hits, bet;
        Tier tier;
    } cases[] = {
        {5, 2, 1, Tier::None},    {10, 4, 3, Tier::None},    {8, 0, 1, Tier::None},
        {7, 3, 4, Tier::None},    {9, 4, 1, Tier::None},     {9, 4, 10, Tier::None},  // 1 times: the stake back
        {2, 2, 1, Tier::Small},   {7, 4, 4, Tier::Small},    {6, 5, 3, Tier::Small},  // 15, 2 and 75 times
        {4, 4, 1, Tier::Big},     {4, 4, 10, Tier::Big},     {5, 5, 2, Tier::Big},    // 100 and 838 times
        {8, 6, 1, Tier::Big},     {9, 8, 1, Tier::Big},      {10, 8, 1, Tier::Big},   // 100, 4700, 1000 times
        {6, 6, 1, Tier::Jackpot}, {7, 7, 2, Tier::Jackpot},  {8, 8, 1, Tier::Jackpot},
        {9, 9, 1, Tier::Jackpot}, {10, 9, 5, Tier::Jackpot}, {10, 10, 1, Tier::Jackpot},
    };
    Visit g;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + " spots, " + std::to_string(c.hits) + " hits, bet " +
                     std::to_string(c.bet));
        g.play(c.spots, c.hits, c.bet);
        EXPECT_EQ(g.show().tier(), c.tier);
        EXPECT_EQ(g.show().age(), 0);
        const auto mine = drawn_by(g.show());
        EXPECT_EQ(show_drawn(g.h.draw()), c.tier != Tier::None);
        const auto banner =
            std::count_if(mine.begin(), mine.end(), [](const DrawCommand& d) { return d.name == "WinBanner"; });
        EXPECT_EQ(banner, c.tier == Tier::Big || c.tier == Tier::Jackpot ? 1 : 0);
        for (const DrawCommand& d : mine)
            if (d.name == "WinBanner") {
                EXPECT_EQ(d.frame, c.tier == Tier::Jackpot ? 1 : 0);
            }
    }
}

TEST(Celebration, ASmallWinLightsThePaidRowAndEveryHit) {
    Visit g;
    g.play(5, 3);  // the top row of five spots: 3 hits
    int shine = 0;
    std::set<std::pair<double, double>> bursts;
    for (int i = 0; i < celebration_length(Tier::Small); ++i) {
        for (const DrawCommand& d : drawn_by(g.show())) {
            if (d.name == "PaidRowShine") {
                ++shine;
                EXPECT_EQ(d.x, 7);
                EXPECT_EQ(d.y, 232);
            }
            if (d.name == "HitBurst") bursts.insert({d.x, d.y});
        }
        g.h.frames(1);
    }
    EXPECT_EQ(shine, celebration_length(Tier::Small));
    const std::set<std::pair<double, double>> hits = {{290, 100}, {355, 100}, {420, 100}};
    EXPECT_EQ(bursts, hits);
}

TEST(Celebration, AStakeGivenBackKeepsItsSoundLineAndBandButEarnsNoShow) {
    struct Case {
        int spots, hits, bet;
    } cases[] = {{7, 3, 4}, {9, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spots) + " spots, " + std::to_string(c.hits) + " hits");
        Visit g;
        g.effects();
        g.play(c.spots, c.hits, c.bet);
        ASSERT_EQ(g.s().paid, c.bet);  // 1 x the bet: a win by the paytable, no gain
        const Sounds heard = g.effects();  // the bets, marks and balls, then settlement's
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), "Win");
        const std::string line = "WIN  " + std::to_string(c.bet);
        const std::optional<Box> band = paytable_band(g.s());
        ASSERT_TRUE(band.has_value());
        for (int i = 0; i < celebration_length(Tier::Small) + 30; ++i) {
            SCOPED_TRACE(i);
            const auto& draw = g.h.draw();
            ASSERT_FALSE(show_drawn(draw));
            EXPECT_TRUE(std::any_of(draw.begin(), draw.end(), [&](const DrawCommand& d) {
                return d.kind == DrawCommand::Kind::Text && d.name == line;
            }));
            EXPECT_TRUE(std::any_of(draw.begin(), draw.end(), [&](const DrawCommand& d) {
                return d.kind == DrawCommand::Kind::Rect && d.x == band->x1 && d.y == band->y1 && d.x2 == band->x2 &&
                       d.y2 == band->y2 && d.color == palette::kBand;
            }));
            g.h.frames(1);
        }
        EXPECT_EQ(g.show().tier(), Tier::None);
    }
}

TEST(Celebration, TheBannerCountsUpToTheWinInCreditsOrCash) {
    Visit g;
    g.play(5, 5, 2);  // 1676 credits at 1 cent
    ASSERT_EQ(g.s().paid, 1676);
    const auto amount = [&] {
        for (const DrawCommand& d : drawn_by(g.show()))
            if (d.kind == DrawCommand::Kind::Text) return d.name;
        return std::string();
    };
    EXPECT_EQ(amount(), "0 CREDITS");
    long long last = -1;
    bool rising = false;
    for (int i = 0; i < 150; ++i) {
        g.h.frames(1);
        const long long now = counted_credits(g.show().show(), g.show().age());
        EXPECT_GE(now, last);
        rising |= now > last && last > 0;
        last = now;
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(amount(), "1676 CREDITS");
    g.tap("OpenButtonLong");  // the meter to cash: the banner follows it
    EXPECT_EQ(g.s().showcredits, 2);
    EXPECT_EQ(amount(), "$16.76");
}

TEST(Celebration, EndsByItselfWithinItsLength) {
    struct Case {
        int spots, hits;
        Tier tier;
    } cases[] = {{2, 2, Tier::Small}, {5, 5, Tier::Big}, {10, 10, Tier::Jackpot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        Visit g;
        g.play(c.spots, c.hits);
        const int length = celebration_length(c.tier);
        EXPECT_GT(length, 0);
        EXPECT_LE(length, seconds_to_frames(6));
        g.h.frames(length - 1);
        EXPECT_EQ(g.show().tier(), c.tier);
        EXPECT_EQ(g.show().age(), length - 1);
        EXPECT_TRUE(show_drawn(g.h.draw()));
        g.h.frames(1);
        EXPECT_EQ(g.show().tier(), Tier::None);
        EXPECT_TRUE(drawn_by(g.show()).empty());
        EXPECT_FALSE(show_drawn(g.h.draw()));
        g.h.frames(200);  // and it does not come back
        EXPECT_FALSE(show_drawn(g.h.draw()));
        EXPECT_EQ(g.s().gameover, 1);  // the game is still settled: only the show is over
    }
}

TEST(Celebration, EndsAtOnceWhenTheSettledGameIsLeft) {
    struct Case {
        const char* event;
        std::string touch;  // empty: see below
    } cases[] = {{"START", "StartRoll"},
                 {"re-bet with BET ONE", "BetOne"},
                 {"re-bet with BET MAX", "BetMax"},
                 {"home", "HomeButton"},
                 {"Back", ""},
                 {"Erase or Quick Pick", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Visit g;
        g.play(10, 10);
        g.h.frames(40);
        ASSERT_EQ(g.show().tier(), Tier::Jackpot);
        const std::string e = c.event;
        if (e == "Back") {
            g.h.back();
        } else if (e == "Erase or Quick Pick") {
            // Both take the end-of-draw decoration away; after a game they
            // are usable only once a re-bet has already ended the show.
            remove_crown(g.h.room());
        } else {
            g.h.touch(c.touch);
        }
        g.h.frames(1);
        EXPECT_FALSE(show_drawn(g.h.draw()));
        if (auto* show = g.h.room().find_as<Celebration>(kCelebrationName)) {
            EXPECT_EQ(show->tier(), Tier::None);
            g.h.frames(100);
            EXPECT_FALSE(show_drawn(g.h.draw()));
        } else {
            EXPECT_EQ(g.h.room().name(), "GameStart");
        }
    }
}

TEST(Celebration, EraseAndQuickPickAfterTheReBetLeaveNoShow) {
    Visit g;
    g.play(6, 6);
    g.h.frames(10);
    g.tap("BetMax");
    EXPECT_FALSE(show_drawn(g.h.draw()));
    g.tap("QuickPick");
    g.h.frames(20);
    EXPECT_FALSE(show_drawn(g.h.draw()));
    g.tap("Erase");
    EXPECT_FALSE(show_drawn(g.h.draw()));
    EXPECT_EQ(g.show().tier(), Tier::None);
}

TEST(Celebration, ALossAndADrawShowNothing) {
    Visit g;
    g.play(4, 4);  // a big win first
    g.h.frames(30);
    g.draw_numbers(draw_of({}));  // then the same numbers again, all missed
    g.tap("StartRoll");
    for (int i = 0; i < 3000 && g.s().ispicking == 1; ++i) {
        g.h.frames(1);
        ASSERT_FALSE(show_drawn(g.h.draw()));
    }
    EXPECT_EQ(g.show().tier(), Tier::None);
    EXPECT_EQ(g.s().paid, 0);
    g.h.frames(60);
    EXPECT_FALSE(show_drawn(g.h.draw()));
}

// A control that counts its touches, for a test to put beneath the show.
class Probe final : public Control {
public:
    Probe() : Control("Probe") {}
    Box bbox() const override { return {x - 4, y - 4, x + 4, y + 4}; }
    void on_touch() override { ++touches; }
    int touches = 0;
};

bool covers(const DrawCommand& d, double x, double y) {
    if (d.kind != DrawCommand::Kind::Sprite) return false;
    const SpriteInfo* info = find_sprite(d.name);
    if (!info) return false;
    const double left = d.x - info->origin_x, top = d.y - info->origin_y;
    return x >= left && x < left + info->width && y >= top && y < top + info->height;
}

TEST(Celebration, TouchesGoThroughItToTheControlsBeneath) {
    Visit g;
    g.play(8, 8);
    g.h.frames(60);
    auto& probe = g.h.room().create<Probe>(kBannerX, kBannerY);
    g.h.frames(1);
    const auto mine = drawn_by(g.show());
    ASSERT_TRUE(std::any_of(mine.begin(), mine.end(), [](const DrawCommand& d) {
        return d.name == "WinBanner" && covers(d, kBannerX, kBannerY);
    }));
    g.h.touch(kBannerX, kBannerY);
    g.h.frames(1);
    EXPECT_EQ(probe.touches, 1);

    // A real control: the credit/cash switch, touched the moment a piece of
    // the show (a sweeping beam, a coin, a spark) lies over its middle.
    g.effects();
    const Box sw = g.h.find("OpenButtonLong")->bbox();
    const double cx = (sw.x1 + sw.x2) / 2, cy = (sw.y1 + sw.y2) / 2;
    for (int i = 0; i < 150 && g.s().showcredits == 1; ++i) {
        const auto now = drawn_by(g.show());
        if (std::any_of(now.begin(), now.end(), [&](const DrawCommand& d) { return covers(d, cx, cy); }))
            g.h.touch(cx, cy);
        g.h.frames(1);
    }
    EXPECT_EQ(g.s().showcredits, 2) << "no piece of the show ever lay on the credit/cash switch";
    EXPECT_EQ(g.effects(), Sounds{"MenuSelect"});
    EXPECT_EQ(g.show().tier(), Tier::Jackpot);  // the switch does not end the show

    // START through the banner's rays and sparks: the next game begins.
    g.tap("StartRoll");
    EXPECT_EQ(g.s().ispicking, 1);
}

// The state as the script driver dumps it.
std::string state_text(const GameState& s) {
    std::string out;
    for_each_scalar(
        s, [&](std::string_view name, const auto& v) { out += std::string(name) + "=" + std::to_string(v) + " "; });
    for (auto* a : {&s.n, &s.hitball}) {
        for (int v : *a) out += std::to_string(v) + ",";
        out += " ";
    }
    for (int v : s.z) out += std::to_string(v) + ",";
    return out;
}

struct Piece {
    std::string object;
    std::vector<DrawCommand> draw;
};

// The frame's drawing object by object, in the order the room draws them.
std::vector<Piece> drawing_by_object(Room& room) {
    std::vector<Object*> order = room.objects();
    std::stable_sort(order.begin(), order.end(), [](const Object* a, const Object* b) { return a->layer < b->layer; });
    std::vector<Piece> out;
    for (Object* o : order)
        if (!o->suspended()) out.push_back({o->name(), drawn_by(*o)});
    return out;
}

bool celebration_object(const std::string& name) { return name == kCelebrationName || name == kHitGlowName; }

TEST(Celebration, ChangesNothingElseTheGameShowsDoesOrSaves) {
    HarnessOptions o;
    o.save_text = "[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=300\n";
    Table with(o), without(o);
    without.h.room().destroy_all(kCelebrationName);
    without.h.room().destroy_all(kHitGlowName);
    // Both play the same visit: a jackpot, a big win, a small win and a loss,
    // with the meter switched and the next game started in mid-show.
    struct Step {
        std::string touch;
        int frames;
        std::vector<int> draw = {};  // the numbers the next START draws, when given
        bool generator = false;      // the next START draws from the game's generator
    };
    const std::vector<Step> steps = {
        {"BetOne", 1},
        {"Normal1", 1},
        {"Normal2", 1},
        {"Normal3", 1},
        {"Normal4", 1},
        {"Normal5", 1},
        {"Normal6", 1},
        {"StartRoll", 400, draw_of({1, 2, 3, 4, 5, 6})},  // the jackpot, and 2 s of its show
        {"OpenButtonLong", 30},
        {"StartRoll", 380, draw_of({1, 2, 3, 4, 5})},  // START in mid-show; a small win
        {"BetMax", 5},
        {"Normal6", 1},
        {"Erase", 1},
        {"Normal7", 1},
        {"Normal8", 1},
        {"Normal9", 1},
        {"Normal10", 1},
        {"StartRoll", 500, draw_of({7, 8, 9, 10})},  // a big win, played out
        {"StartRoll", 380, draw_of({})},             // a loss
        {"BetOne", 1},
        {"QuickPick", 30},
        {"StartRoll", 380, {}, true},
        {"HomeButton", 5},
    };
    long long frames = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.touch);
        for (Table* t : {&with, &without}) {
            if (!st.draw.empty()) t->draw_numbers(st.draw);
            if (st.generator) t->start().set_number_source(nullptr);
            t->h.touch(st.touch);
        }
        for (int i = 0; i < st.frames; ++i, ++frames) {
            with.h.frames(1);
            without.h.frames(1);
            ASSERT_EQ(state_text(with.s()), state_text(without.s())) << "frame " << frames;
            ASSERT_EQ(with.h.take_sounds(), without.h.take_sounds()) << "frame " << frames;
            ASSERT_EQ(with.h.save_text(), without.h.save_text()) << "frame " << frames;

            // The room draws exactly what its objects draw, in this order...
            const auto a = drawing_by_object(with.h.room());
            ASSERT_EQ(with.h.draw().front().name.rfind("Bg", 0), 0u);
            std::vector<DrawCommand> all = {with.h.draw().front()};  // the background
            for (const Piece& p : a) all.insert(all.end(), p.draw.begin(), p.draw.end());
            ASSERT_EQ(all.size(), with.h.draw().size()) << "frame " << frames;
            for (std::size_t k = 0; k < all.size(); ++k) ASSERT_TRUE(same(all[k], with.h.draw()[k]));

            // ...and every other object draws and stands exactly as without the show.
            std::vector<Piece> others;
            for (const Piece& p : a)
                if (!celebration_object(p.object)) others.push_back(p);
            const auto b = drawing_by_object(without.h.room());
            ASSERT_EQ(others.size(), b.size()) << "frame " << frames;
            for (std::size_t k = 0; k < b.size(); ++k) {
                ASSERT_EQ(others[k].object, b[k].object);
                ASSERT_EQ(others[k].draw.size(), b[k].draw.size()) << b[k].object << " frame " << frames;
                for (std::size_t j = 0; j < b[k].draw.size(); ++j)
                    ASSERT_TRUE(same(others[k].draw[j], b[k].draw[j])) << b[k].object << " frame " << frames;
            }
            std::vector<Object*> oa, ob = without.h.room().objects();
            for (Object* x : with.h.room().objects())
                if (!celebration_object(x->name())) oa.push_back(x);
            ASSERT_EQ(oa.size(), ob.size());
            for (std::size_t k = 0; k < oa.size(); ++k) {
                ASSERT_EQ(oa[k]->name(), ob[k]->name());
                ASSERT_EQ(oa[k]->x, ob[k]->x);
                ASSERT_EQ(oa[k]->y, ob[k]->y);
                ASSERT_EQ(oa[k]->sprite.name, ob[k]->sprite.name);
                ASSERT_EQ(oa[k]->sprite.shown_frame(), ob[k]->sprite.shown_frame()) << oa[k]->name();
                ASSERT_EQ(oa[k]->sprite.visible, ob[k]->sprite.visible);
            }
        }
    }
    EXPECT_EQ(with.h.room().name(), "GameStart");
    EXPECT_GT(with.s().wins, 2);
    EXPECT_EQ(with.h.save_text(), without.h.save_text());
}

}  // namespace
}  // namespace ardessa::test
