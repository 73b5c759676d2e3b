#include "play/roll_forward.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "play/cards.hpp"
#include "play/draw.hpp"
#include "play/grant.hpp"
#include "play/settlement.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

// The board holds `marked`, and nothing is drawn yet.
void mark_board(GameState& g, const std::vector<int>& marked) {
    g.n.fill(Blank);
    for (const int m : marked) g.n[static_cast<std::size_t>(m)] = Marked;
    g.numberspicked = static_cast<int>(marked.size());
}

// The games of the save's count a record holds: none for a game cut off.
std::int64_t games_counted_in(const GameRecord& r) { return r.interrupted ? 0 : games_in(r); }

// The game of `r` played again on `g` from its money before START; false when
// it does not end as recorded.
bool replay(GameState& g, const GameRecord& r, std::vector<SaveKey>& keys) {
    const auto rate = denom_to_dollars(r.denom);
    if (!rate) return false;
    g.denom2 = *rate;
    g.bet = r.bet;
    g.credit = r.money_before;
    clear_drawn(g);
    g.hit = 0;
    g.paid = 0;
    g.marked = 0;
    g.session = 0;
    g.ispicking = 0;
    g.gameover = 0;
    // Its cards (the classic game's one), each marked on the board in turn,
    // as the player marked them, the first left on it.
    std::vector<CardRecord> cards = r.cards;
    if (cards.empty()) cards.push_back({r.marked, r.hits, r.multiplier, r.paid});
    deal_cards(g, static_cast<int>(cards.size()));
    if (g.cards.size() != cards.size()) return false;
    for (std::size_t i = cards.size(); i-- > 0;) {
        select_card(g, static_cast<int>(i));
        mark_board(g, cards[i].marked);
        keep_board_card(g);
    }
    // START, the recorded draw and settlement, as the game plays them.
    const StartOutcome start = start_game(g);
    static constexpr SaveKey kStake[] = {SaveKey::credit};
    merge_keys(keys, kStake);
    if (to_cents(start.top_up) != to_cents(r.top_up) ||
        to_cents(g.credit) != money_after_cents(to_cents(r.money_before), to_cents(r.top_up), stake_cents(r), 0))
        return false;
    // A game cut off mid-draw: its stake stays taken, and nothing more.
    if (r.interrupted) return to_cents(g.credit) == to_cents(r.money_after);
    std::size_t next = 0;
    const auto recorded = [&] { return next < r.drawn.size() ? r.drawn[next++] : 0; };
    for (BallTick t = ball_tick(g, recorded); t != BallTick::Over; t = ball_tick(g, recorded)) {
        if (t == BallTick::Repeat) return false;
        ball_on_cards(g, g.z[static_cast<std::size_t>(g.marked)]);
    }
    const GameOutcome out = settle_game(g);
    merge_keys(keys, out.keys);
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (g.cards[i].hits != cards[i].hits || g.cards[i].paid != cards[i].paid) return false;
    return g.paid == r.paid && to_cents(g.credit) == to_cents(r.money_after);
}

// The stored variables a game changes: money and statistics.
constexpr double GameState::*kResults[] = {
    &GameState::credit,      &GameState::wins,     &GameState::losses,   &GameState::overall,  &GameState::bestwin,
    &GameState::zerohits,    &GameState::ball2,    &GameState::ball3,    &GameState::ball4,    &GameState::ball5,
    &GameState::ball6,       &GameState::ball7,    &GameState::ball8,    &GameState::ball9,    &GameState::ball10,
    &GameState::ball10games, &GameState::ball10h0, &GameState::ball10h4, &GameState::ball10h5, &GameState::ball10h6,
    &GameState::ball10h7,    &GameState::ball10h8, &GameState::ball10h9, &GameState::ball10h10};

void take_saved_results(GameState& to, const GameState& from) {
    for (const auto field : kResults) to.*field = from.*field;
}

// The record begins with a player's first game, played from the grant.
bool begins_from_grant(std::span<const GameRecord> records) {
    if (records.empty()) return false;
    const GameRecord& first = records.front();
    return first.seq == games_counted_in(first) && to_cents(first.money_before) == kStartingGrantCents;
}

}  // namespace

RollForward roll_forward(GameState& s, std::span<const GameRecord> records) {
    if (s.firstlaunch == 0 && games_counted(s) == 0 && begins_from_grant(records)) {
        GameState g = s;
        give_starting_grant(g, true);
        RollForward out = roll_forward(g, records);
        if (out.games == 0 && out.cut_off == 0) return out;
        std::vector<SaveKey> keys = {SaveKey::credit, SaveKey::firstlaunch};  // as the grant writes them
        merge_keys(keys, out.keys);
        out.keys = std::move(keys);
        out.granted = true;
        s = g;
        return out;
    }
    RollForward out;
    const std::int64_t counted = games_counted(s);
    // The trailing records: those past the games the state counts.
    std::size_t first = records.size();
    while (first > 0 &&
           (records[first - 1].seq > counted || (records[first - 1].interrupted && records[first - 1].seq == counted)))
        --first;
    // Games cut off right after the last one counted whose stake the save
    // holds already (its money is not theirs before) are done with.
    while (first < records.size() && records[first].interrupted && records[first].seq == counted &&
           to_cents(s.credit) != to_cents(records[first].money_before))
        ++first;
    if (first == records.size()) return out;
    const GameRecord& head = records[first];
    if (head.seq != counted + games_counted_in(head)) {
        out.left_alone = "the record's game " + std::to_string(head.seq) + " does not follow the " +
                         std::to_string(counted) + " the save counts";
        return out;
    }
    // The save holds the money before the first of them, or after its stake.
    const long long before = to_cents(head.money_before);
    const long long after_stake = before + to_cents(head.top_up) - stake_cents(head);
    if (to_cents(s.credit) != before && to_cents(s.credit) != after_stake) {
        out.left_alone =
            "the record's game " + std::to_string(head.seq) + " began with other money than the save holds";
        return out;
    }
    GameState g = s;
    std::vector<SaveKey> keys;
    int games = 0, cut_off = 0;
    for (std::size_t i = first; i < records.size(); ++i) {
        const GameRecord& r = records[i];
        if (i > first && r.seq != records[i - 1].seq + games_counted_in(r)) {
            out.left_alone = "the record's game " + std::to_string(r.seq) + " does not follow game " +
                             std::to_string(records[i - 1].seq);
            break;
        }
        GameState next = g;
        if (!replay(next, r, keys) || games_counted(next) != r.seq) {
            out.left_alone = "the record's game " + std::to_string(r.seq) + " does not play as recorded";
            break;
        }
        take_saved_results(g, next);
        ++(r.interrupted ? cut_off : games);
    }
    if (games == 0 && cut_off == 0) return out;
    take_saved_results(s, g);
    out.games = games;
    out.cut_off = cut_off;
    out.keys = std::move(keys);
    return out;
}

void roll_forward_save(GameState& s, Storage& storage, std::span<const GameRecord> records) {
    if (!storage.loaded()) return;  // nothing to carry on from
    const RollForward done = roll_forward(s, records);
    if (!done.left_alone.empty())
        log_error("the record of games holds games the save does not count, left as they are: " + done.left_alone);
    if (done.games == 0 && done.cut_off == 0) return;
    if (done.granted) {
        ++s.firstlaunch;  // this launch, which start-up could not count before the grant
        log_info("the save did not hold the starting grant the record of games begins from: taken as given");
    }
    save_keys(storage, s, done.keys);
    if (done.games > 0)
        log_info("the save now counts the " + std::to_string(done.games) +
                 " last game(s) of the record, which a stop before its saving had left out");
    if (done.cut_off > 0)
        log_info("the save now holds the stake of " + std::to_string(done.cut_off) +
                 " game(s) cut off mid-draw, which a stop before its saving had left out");
}

}  // namespace ardessa
