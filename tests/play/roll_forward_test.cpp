// The record is the save's journal: start-up plays again the trailing
// records the save does not count yet, through the game's own rules, and
// leaves alone any that do not carry on from the save.
#include "play/roll_forward.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/cards.hpp"
#include "play/draw.hpp"
#include "play/settlement.hpp"
#include "records/record_text.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

// A returning player's saved state, 7 games in.
GameState saved() {
    GameState s;
    s.denom = 25;  // a preference: a replay must not touch it
    s.credit = 512.5;
    s.wins = 3;
    s.losses = 4;
    s.overall = 12.5;
    s.bestwin = 9;
    s.ball5 = 12.5;
    return s;
}

// START of a game of `marks` on `s` at `bet` credits of `denom` cents, as
// StartRoll plays it: the money before it and the top-up it made.
struct Started {
    double before;
    double top_up;
};
Started start_marked(GameState& s, int denom, int bet, const std::vector<int>& marks) {
    const double before = s.credit;
    s.denom2 = *denom_to_dollars(denom);
    s.bet = bet;
    s.n.fill(Blank);
    clear_drawn(s);
    for (const int m : marks) s.n[static_cast<std::size_t>(m)] = Marked;
    s.numberspicked = static_cast<int>(marks.size());
    s.hit = 0;
    s.paid = 0;
    s.session = 0;
    const double top_up = to_cents(s.credit) < kTopUpBelowCents ? 500 : 0;
    start_game(s);
    return {before, top_up};
}

// One game played live on `s` with the rules, as StartRoll plays it; its
// record, and the state once START's stake was taken.
struct Played {
    GameRecord record;
    GameState after_start;
};
Played play(GameState& s, int denom, int bet, std::vector<int> marks, std::vector<int> drawn) {
    const auto [before, top_up] = start_marked(s, denom, bet, marks);
    Played p{{}, s};
    s.marked = 0;
    for (const int d : drawn) {
        s.marked += 1;
        pick_ball(s, d);
    }
    settle_game(s);
    p.record = record_of_settled_game(s, before, top_up, 1798070000);
    close_game(s);
    return p;
}

// A game START took the stake of and the draw of which was cut off after
// `drawn`, on `s`, and its record as the game leaves it on disk.
GameRecord cut_off(GameState& s, int denom, int bet, std::vector<int> marks, std::vector<int> drawn) {
    const auto [before, top_up] = start_marked(s, denom, bet, marks);
    s.marked = 0;
    for (const int d : drawn) {
        s.marked += 1;
        pick_ball(s, d);
        ball_on_cards(s, d);
    }
    GameRecord r = record_of_game_under_way(s, before, top_up, 1798070000);
    s.ispicking = 0;  // never resumed
    return r;
}

std::vector<int> draw_with(std::vector<int> hits) {
    std::vector<int> out = hits;
    for (int p = 80; out.size() < 20; --p)
        if (std::find(hits.begin(), hits.end(), p) == hits.end()) out.push_back(p);
    return out;
}

void expect_same_results(const GameState& got, const GameState& want) {
    EXPECT_EQ(got.credit, want.credit);
    EXPECT_EQ(got.wins, want.wins);
    EXPECT_EQ(got.losses, want.losses);
    EXPECT_EQ(got.overall, want.overall);
    EXPECT_EQ(got.bestwin, want.bestwin);
    EXPECT_EQ(got.zerohits, want.zerohits);
    for (int spots = 2; spots <= 10; ++spots) EXPECT_EQ(const_cast<GameState&>(got).spot_result(spots),
                                                         const_cast<GameState&>(want).spot_result(spots));
    EXPECT_EQ(got.ball10games, want.ball10games);
    EXPECT_EQ(got.ball10h5, want.ball10h5);
    EXPECT_EQ(got.ball10h0, want.ball10h0);
}

TEST(RollForward, ATrailingGameIsPlayedAgainWhetherOrNotItsStakeWasSaved) {
    for (const bool stake_saved : {false, true}) {
        SCOPED_TRACE(stake_saved);
        GameState live = saved();
        const GameState at_rest = live;
        const Played p = play(live, 5, 3, {4, 17, 33, 60, 80}, draw_with({4, 17, 33}));
        EXPECT_EQ(p.record.seq, 8);
        GameState s = stake_saved ? p.after_start : at_rest;
        s.denom = 25;
        const RollForward done = roll_forward(s, std::vector<GameRecord>{p.record});
        EXPECT_EQ(done.games, 1);
        EXPECT_EQ(done.left_alone, "");
        expect_same_results(s, live);
        EXPECT_EQ(s.denom, 25);
        // START writes the credit, then settlement its keys: a key new to the
        // file lands where the live game would have put it.
        ASSERT_FALSE(done.keys.empty());
        EXPECT_EQ(done.keys.front(), SaveKey::credit);
        EXPECT_NE(std::find(done.keys.begin(), done.keys.end(), SaveKey::wins), done.keys.end());
        EXPECT_NE(std::find(done.keys.begin(), done.keys.end(), SaveKey::ball5), done.keys.end());
    }
}

TEST(RollForward, SeveralTrailingGamesAreEachPlayedInTurnTopUpsAndTenSpotsIncluded) {
    GameState live = saved();
    live.credit = 19.99;  // the first START tops up
    const GameState at_rest = live;
    std::vector<GameRecord> records;
    records.push_back(play(live, 100, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, draw_with({1, 2, 3, 4, 5})).record);
    records.push_back(play(live, 1, 1, {40, 41}, draw_with({})).record);
    records.push_back(play(live, 50, 2, {7, 8, 9}, draw_with({7, 8, 9})).record);
    EXPECT_EQ(records[0].top_up, 500);
    GameState s = at_rest;
    const RollForward done = roll_forward(s, records);
    EXPECT_EQ(done.games, 3) << done.left_alone;
    expect_same_results(s, live);
    EXPECT_EQ(s.ball10h5, 1);
    EXPECT_EQ(s.zerohits, 1);
}

// Twenty cards of five spots at ten $1 credits: a $200 stake, so $150 is
// topped up first. The record holds every card, reads back as written, and
// plays again card by card to the same money and statistics.
TEST(RollForward, AGameOfTwentyCardsIsRecordedAndPlayedAgainCardByCard) {
    GameState live = saved();
    live.credit = 150;
    const GameState at_rest = live;
    live.denom2 = 1;
    live.bet = 10;
    deal_cards(live, kMaxCards);
    ASSERT_EQ(live.cards.size(), 20u);
    for (int i = kMaxCards - 1; i >= 0; --i) {
        select_card(live, i);
        live.n.fill(Blank);
        for (int j = 0; j < 5; ++j) live.n[static_cast<std::size_t>((i * 4 + j) % kNumbers + 1)] = Marked;
        live.numberspicked = 5;
        keep_board_card(live);
    }
    start_game(live);
    for (const int d : draw_with({1, 2, 3, 4, 5, 6, 9, 10, 11})) {
        live.marked += 1;
        pick_ball(live, d);
        ball_on_cards(live, d);
    }
    settle_game(live);
    const GameRecord r = record_of_settled_game(live, 150, 500, 1798070000);
    close_game(live);
    ASSERT_EQ(r.cards.size(), 20u);
    EXPECT_EQ(r.cards[0].hits, 5);
    EXPECT_EQ(r.cards[0].paid, 8380);
    EXPECT_EQ(r.seq, 27);
    EXPECT_EQ(r.paid, cards_pay(r.cards));
    EXPECT_EQ(to_cents(r.money_after), 15000 + 50000 - 20000 + r.paid * 100);
    const auto back = parse_record(record_json(r));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);

    GameState s = at_rest;
    const RollForward done = roll_forward(s, std::vector<GameRecord>{*back});
    EXPECT_EQ(done.games, 1) << done.left_alone;
    expect_same_results(s, live);
}

TEST(RollForward, RecordsThatDoNotCarryOnFromTheSaveAreLeftAlone) {
    GameState live = saved();
    const GameState at_rest = live;
    const GameRecord first = play(live, 5, 3, {4, 17, 33}, draw_with({4})).record;
    const GameRecord second = play(live, 5, 3, {4, 17, 33}, draw_with({4, 17, 33})).record;
    struct Case {
        const char* what;
        std::vector<GameRecord> records;
        int games;  // played again
    };
    GameRecord other_money = first;
    other_money.money_before += 1;
    other_money.money_after += 1;
    GameRecord not_as_recorded = first;
    not_as_recorded.paid += 3;  // what no draw of these numbers pays
    GameRecord unnumbered = first;
    unnumbered.seq = 0;  // made before records were numbered
    GameRecord gap = second;
    gap.seq += 1;
    const Case cases[] = {
        {"nothing recorded", {}, 0},
        {"every game already counted", {first, second}, 0},
        {"a game missing in between", {second}, 0},
        {"other money than the save holds", {other_money}, 0},
        {"a game that does not play as recorded", {not_as_recorded}, 0},
        {"a record with no number", {unnumbered}, 0},
        {"the second one skips a number", {first, gap}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = at_rest;
        if (std::string(c.what) == "every game already counted") s = live;
        const GameState kept = s;
        const RollForward done = roll_forward(s, c.records);
        EXPECT_EQ(done.games, c.games);
        if (c.games == 0) {
            expect_same_results(s, kept);
            EXPECT_TRUE(done.keys.empty());
        }
        const bool told = !done.left_alone.empty();
        EXPECT_EQ(told, std::string(c.what) != "nothing recorded" && std::string(c.what) != "every game already counted" &&
                            std::string(c.what) != "a record with no number");
    }
}

// A fresh install's first save lost, its record kept: a state that never
// had the grant and counts nothing takes the record that begins from the
// grant's money with its first game as the player's history.
TEST(RollForward, ARecordFromTheGrantWithoutTheGrantsSaveIsThePlayersHistory) {
    GameState live;
    live.firstlaunch = 1;
    live.credit = 500;  // the grant
    std::vector<GameRecord> records;
    records.push_back(play(live, 5, 3, {4, 17, 33}, draw_with({4})).record);
    records.push_back(play(live, 5, 3, {4, 17, 33}, draw_with({4, 17, 33})).record);
    ASSERT_EQ(records[0].seq, 1);
    {
        GameState s;  // no save at all
        const RollForward done = roll_forward(s, records);
        EXPECT_EQ(done.games, 2) << done.left_alone;
        EXPECT_TRUE(done.granted);
        expect_same_results(s, live);
        EXPECT_EQ(s.firstlaunch, 1);
        ASSERT_GE(done.keys.size(), 2u);
        EXPECT_EQ(done.keys[0], SaveKey::credit);
        EXPECT_EQ(done.keys[1], SaveKey::firstlaunch);
    }
    // Records that do not begin the history from the grant prove nothing.
    GameRecord other_money = records[0];
    other_money.money_before += 1;
    other_money.money_after += 1;
    for (const auto& some : {std::vector<GameRecord>{records[1]}, std::vector<GameRecord>{other_money}}) {
        GameState s;
        const RollForward done = roll_forward(s, some);
        EXPECT_EQ(done.games, 0);
        EXPECT_FALSE(done.granted);
        EXPECT_EQ(s.credit, 0);
        EXPECT_EQ(s.firstlaunch, 0);
    }
    // A player who had the grant and counts no game yet is not given it twice.
    GameState had_it;
    had_it.firstlaunch = 3;
    had_it.credit = 500;
    const RollForward done = roll_forward(had_it, records);
    EXPECT_EQ(done.games, 2);
    EXPECT_FALSE(done.granted);
    EXPECT_EQ(had_it.firstlaunch, 3);
}

// A game cut off mid-draw counts as no game; its stake stays taken. Start-up
// takes the stake again where the save had not kept it, and carries on
// from it to the games after.
TEST(RollForward, AGameCutOffMidDrawKeepsItsStakeAndCountsAsNoGame) {
    GameState live = saved();
    const GameState at_rest = live;
    const GameRecord cut = cut_off(live, 5, 3, {4, 17, 33}, {4, 50, 17});
    EXPECT_EQ(cut.seq, 7);  // the count before it
    EXPECT_EQ(cut.balls, 3);
    EXPECT_EQ(cut.hits, 2);
    EXPECT_EQ(to_cents(live.credit), to_cents(at_rest.credit) - 15);
    const GameState after_cut = live;
    const GameRecord next = play(live, 5, 3, {4, 17, 33}, draw_with({4})).record;
    EXPECT_EQ(next.seq, 8);
    const GameRecord cut_again = cut_off(live, 1, 1, {1, 2}, {});
    struct Case {
        const char* what;
        std::vector<GameRecord> records;
        const GameState& from;
        int games, cut_off;
        const GameState* want;
    };
    GameState after_next = after_cut;
    after_next.credit = next.money_after;
    after_next.losses += 1;
    GameState after_again = live;
    const Case cases[] = {
        {"its stake not saved", {cut}, at_rest, 0, 1, &after_cut},
        {"its stake saved", {cut}, after_cut, 0, 0, &after_cut},
        {"a game after it, the stake not saved", {cut, next}, at_rest, 1, 1, nullptr},
        {"a game after it, the stake saved", {cut, next}, after_cut, 1, 0, nullptr},
        {"cut off again, the first stake saved", {cut, next, cut_again}, after_cut, 1, 1, &after_again},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState s = c.from;
        const RollForward done = roll_forward(s, c.records);
        EXPECT_EQ(done.games, c.games) << done.left_alone;
        EXPECT_EQ(done.cut_off, c.cut_off);
        EXPECT_EQ(done.left_alone, "");
        if (c.want) expect_same_results(s, *c.want);
        if (c.games == 1 && !c.want) {
            EXPECT_EQ(s.credit, next.money_after);
            EXPECT_EQ(games_counted(s), 8);
        }
        EXPECT_EQ(done.keys.empty(), c.games == 0 && c.cut_off == 0);
    }
    // A fresh install's first game cut off, its save lost: the grant, then its stake.
    GameState fresh;
    fresh.firstlaunch = 1;
    fresh.credit = 500;
    const GameRecord first = cut_off(fresh, 25, 2, {7, 8}, {7});
    EXPECT_EQ(first.seq, 0);
    GameState s;
    const RollForward done = roll_forward(s, std::vector<GameRecord>{first});
    EXPECT_TRUE(done.granted);
    EXPECT_EQ(done.cut_off, 1);
    EXPECT_EQ(s.credit, 499.5);
    EXPECT_EQ(games_counted(s), 0);
}

}  // namespace
}  // namespace ardessa
