#include "reliability/monkey.hpp"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "play/board.hpp"
#include "play/draw.hpp"
#include "play/game_record.hpp"
#include "records/record_text.hpp"
#include "play/paytable.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/game/wheel.hpp"
#include "state/money.hpp"
#include "state/save_file.hpp"

namespace ardessa::reliability {
namespace {

constexpr long long kGrantCents = 50000;

long long cents(double dollars) { return to_cents(dollars); }

int count_tiles(const GameState& s, int state) {
    int n = 0;
    for (int k = 1; k <= kNumbers; ++k) n += s.n[static_cast<std::size_t>(k)] == state;
    return n;
}

// The screens a game is played on: the classic one and the four cards.
bool is_game_room(const std::string& name) { return name == "ClassicRoom" || name == "MultiCardRoom"; }

// The cards a START stakes: those of two marks or more (the classic board is one).
int cards_staked(const GameState& s) {
    if (s.cards.empty()) return 1;
    int n = 0;
    for (const Card& c : s.cards) n += c.spots >= 2;
    return n;
}

long long spot_cents(const GameState& s) {
    return cents(s.ball2) + cents(s.ball3) + cents(s.ball4) + cents(s.ball5) + cents(s.ball6) + cents(s.ball7) +
           cents(s.ball8) + cents(s.ball9) + cents(s.ball10);
}

}  // namespace

Monkey::Monkey(std::uint64_t seed) : rng_(seed) {
    test::HarnessOptions o;
    o.seed = seed;
    // Every other save is a returning player's, short of money at a dollar a
    // credit, so that top-ups come early.
    if (seed % 2 == 1) o.save_text = "[prefs]\ndenom=100\nfirstlaunch=2\n[fakemoney]\ncredit=25\n";
    h_ = std::make_unique<test::Harness>(o);
    before_ = h_->state();
    room_before_ = h_->room().name();
}

Monkey::~Monkey() = default;

std::uint64_t Monkey::next() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

bool Monkey::fail(const std::string& what) {
    std::ostringstream s;
    s << "frame " << counts_.frames << " in " << h_->room().name() << " (from " << room_before_ << "): " << what;
    failure_ = s.str();
    return false;
}

// One input for the next frame, or none: mostly the game is left to run, and
// while a draw runs the way home is taken rarely, so that most draws finish.
void Monkey::act() {
    if (burst_left_ > 0) {
        // A player hammering one control: the same touch, frame after frame.
        --burst_left_;
        if (const Object* o = h_->room().find(burst_target_); o && o->alive() && !o->suspended()) {
            const Box b = o->bbox();
            h_->touch((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
            ++counts_.touches;
            return;
        }
        burst_left_ = 0;
    }
    const bool drawing = is_game_room(h_->room().name()) && h_->state().ispicking == 1;
    const std::uint64_t r = next() % 10000;
    const std::uint64_t touch = drawing ? 300 : 1200, point = touch + 150, key = point + (drawing ? 10 : 50),
                        back = key + (drawing ? 2 : 40), away = back + 2, relaunch_at = away + (drawing ? 1 : 4);
    if (r < touch) {
        // A control of the screen, START more often than the rest.
        std::vector<const Object*> targets;
        for (const Object* o : h_->room().objects()) {
            if (!o->alive() || !o->takes_touches() || o->suspended() || !o->sprite.visible) continue;
            if (drawing && o->name() == "HomeButton") continue;
            const int weight = o->name() == "StartRoll" ? 6 : 1;
            for (int i = 0; i < weight; ++i) targets.push_back(o);
        }
        if (targets.empty()) return;
        const Object* target = targets[next() % targets.size()];
        const Box b = target->bbox();
        h_->touch((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
        ++counts_.touches;
        if (next() % 10 == 0) {
            burst_target_ = target->name();
            burst_left_ = 1 + static_cast<int>(next() % 12);
        }
    } else if (r < point) {
        h_->touch(static_cast<double>(next() % 960), static_cast<double>(next() % 640));
        ++counts_.touches;
    } else if (r < key) {
        // A key of the keyboard play (all but the way home while a draw runs).
        static constexpr Key kKeys[] = {Key::Other, Key::Space, Key::Enter, Key::B,     Key::M,
                                        Key::Q,     Key::E,     Key::S,     Key::C,     Key::A,
                                        Key::H,     Key::One,   Key::Two,   Key::Three, Key::Four};
        const Key k = kKeys[next() % std::size(kKeys)];
        if (drawing && k == Key::H) return;
        h_->key(k);
        ++counts_.keys;
    } else if (r < back) {
        h_->back();
        ++counts_.backs;
    } else if (r < away) {
        h_->away();
    } else if (r < relaunch_at) {
        relaunch();
    }
}

// The app ends (or is ended) and starts again on the same save: every value
// the game held must come back.
void Monkey::relaunch() {
    const GameState last = h_->state();
    // A draw under way when the app ends is cut off: recorded as such.
    const bool cut = is_game_room(h_->room().name()) && last.ispicking == 1;
    if (cut) ++counts_.abandoned;
    h_->restart();
    ++counts_.relaunches;
    burst_left_ = 0;
    const GameState& now = h_->state();
    for (const std::string_view key : SaveFile::stored_keys()) {
        double want = stored_value(last, key);
        if (key == "firstlaunch" && want > 0) want += 1;  // the launch counts itself
        if (stored_value(now, key) != want) {
            fail("a relaunch reads " + std::string(key) + " = " + std::to_string(stored_value(now, key)) +
                 ", the game had " + std::to_string(want));
            return;
        }
    }
    before_ = now;
    room_before_ = h_->room().name();
    prompt_shown_ = h_->room().find("MessageBox2") != nullptr;
    const std::size_t want = std::min<std::size_t>(recorded_ + (cut ? 1 : 0), 200);
    if (h_->history().lines().size() != want)
        fail("a relaunch reads " + std::to_string(h_->history().lines().size()) + " recorded games, not " +
             std::to_string(want));
    if (cut) {
        const auto r = parse_record(h_->history().lines().back());
        if (!r || !r->interrupted || r->balls != std::clamp(last.marked, 0, kBalls) || r->paid != 0 ||
            to_cents(r->money_after) != to_cents(now.credit))
            fail("a draw cut off by the app's end is not recorded as cut off with its balls and stake");
    }
    recorded_ = h_->history().lines().size();
}

bool Monkey::run(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        if (h_->end_requested()) relaunch();
        if (!failure_.empty()) return false;
        act();
        if (!failure_.empty()) return false;
        before_ = h_->state();
        room_before_ = h_->room().name();
        h_->frames(1);
        ++counts_.frames;
        if (!check()) return false;
    }
    return true;
}

bool Monkey::check() {
    const bool checked = check_frame();
    recorded_ = h_->history().lines().size();
    return checked;
}

bool Monkey::check_frame() {
    const GameState& s = h_->state();
    const GameState& b = before_;
    Room& room = h_->room();
    const bool game_room = is_game_room(room.name());
    const bool cards = room.name() == "MultiCardRoom";

    if (s.bet < 0 || s.bet > 10) return fail("the bet is " + std::to_string(s.bet));
    if (s.numberspicked < 0 || s.numberspicked > kMaxSpots)
        return fail("numberspicked is " + std::to_string(s.numberspicked));

    // The money, frame to frame.
    const long long delta = cents(s.credit) - cents(b.credit);
    const long long overall_delta = cents(s.overall) - cents(b.overall);
    const long long rate = cents(s.denom2);
    long long want = 0, want_overall = 0;
    const long long games = std::llround(s.wins + s.losses) - std::llround(b.wins + b.losses);
    if (games < 0 || games > kMaxCards) return fail(std::to_string(games) + " games settled in one frame");
    if (game_room && b.ispicking == 0 && s.ispicking == 1) {
        ++counts_.starts;
        const long long stake = s.bet * rate * cards_staked(b);
        // $500 first below $20, or below the stake of several cards.
        const bool top_up = cents(b.credit) < kTopUpBelowCents || cents(b.credit) < stake;
        counts_.top_ups += top_up;
        counts_.card_games += cards ? 1 : 0;
        want = (top_up ? kTopUpCents : 0) - stake;
        start_credit_ = b.credit;
        start_top_up_ = top_up ? kTopUpCents : 0;
        start_cards_ = cards_staked(b);
    } else if (games > 0) {
        ++counts_.games;
        // Each card (the classic board is one) paid by the paytable for its
        // marks and the hits the draw gave it, counted as a game of its own.
        std::vector<CardRecord> played;
        if (cards) {
            for (const Card& c : s.cards) {
                if (c.spots < 2) continue;
                CardRecord& r = played.emplace_back();
                for (int k = 1; k <= kNumbers; ++k) {
                    if (!c.holds(k)) continue;
                    r.marked.push_back(k);
                    for (int i = 1; i <= kBalls; ++i) r.hits += b.z[static_cast<std::size_t>(i)] == k;
                }
                r.paid =
                    static_cast<long long>(s.bet) * multiplier(static_cast<int>(r.marked.size()), r.hits).value_or(0);
                r.multiplier = multiplier(static_cast<int>(r.marked.size()), r.hits).value_or(0);
                if (c.hits != r.hits || c.paid != r.paid)
                    return fail("a card of " + std::to_string(c.spots) + " spots shows " + std::to_string(c.hits) +
                                " hits and " + std::to_string(c.paid) + " credits paid, not " + std::to_string(r.hits) +
                                " and " + std::to_string(r.paid));
            }
        }
        if (games != start_cards_ || (cards && static_cast<long long>(played.size()) != games))
            return fail(std::to_string(games) + " games counted for " + std::to_string(start_cards_) + " cards staked");
        long long paid = 0;
        for (const CardRecord& r : played) paid += r.paid;
        if (!cards) paid = static_cast<long long>(s.bet) * multiplier(s.numberspicked, s.hit).value_or(0);
        if (s.paid != paid)
            return fail("paid " + std::to_string(s.paid) + " credits for " + std::to_string(s.hit) + " hits of " +
                        std::to_string(s.numberspicked) + " at a bet of " + std::to_string(s.bet));
        counts_.wins += paid > 0;
        want = paid * rate;
        want_overall = paid * rate - s.bet * rate * games;
        // The draw that was settled: 20 distinct numbers, shown on the board.
        std::set<int> drawn;
        for (int i = 1; i <= kBalls; ++i) {
            const int z = b.z[static_cast<std::size_t>(i)];
            if (z < 1 || z > kNumbers)
                return fail("ball " + std::to_string(i) + " of the draw is " + std::to_string(z));
            drawn.insert(z);
        }
        if (drawn.size() != kBalls) return fail("the draw holds " + std::to_string(drawn.size()) + " distinct numbers");
        for (int k = 1; k <= kNumbers; ++k) {
            const int t = s.n[static_cast<std::size_t>(k)];
            if ((t == Hit || t == Drawn) != (drawn.count(k) > 0))
                return fail("number " + std::to_string(k) + " shows otherwise than the draw");
        }
        if (count_tiles(s, Hit) != s.hit) return fail("hit is not the count of hit numbers");
        // Its record, as the recall shows it.
        const auto& lines = h_->history().lines();
        const std::size_t recorded = std::min<std::size_t>(recorded_ + 1, 200);
        if (lines.size() != recorded)
            return fail("the record of games holds " + std::to_string(lines.size()) + " games, not " +
                        std::to_string(recorded));
        const auto r = parse_record(lines.back());
        if (!r) return fail("the record of the game does not read");
        std::vector<int> marked;
        for (int k = 1; k <= kNumbers; ++k)
            if (s.n[static_cast<std::size_t>(k)] == Marked || s.n[static_cast<std::size_t>(k)] == Hit)
                marked.push_back(k);
        bool same_draw = true;
        for (int i = 0; i < kBalls; ++i)
            same_draw = same_draw && r->drawn[static_cast<std::size_t>(i)] == b.z[static_cast<std::size_t>(i + 1)];
        if (cards) marked.clear();  // the cards hold their marks
        if (r->bet != s.bet || (!cards && r->hits != s.hit) || r->paid != s.paid || r->denom != rate ||
            r->marked != marked || r->cards != played || !same_draw || cents(r->money_after) != cents(s.credit) ||
            cents(r->money_before) != cents(start_credit_) || cents(r->top_up) != start_top_up_)
            return fail("the record of the game differs from the game: " + lines.back());
    } else if (b.firstlaunch == 0 && s.firstlaunch == 1) {
        ++counts_.grants;
        want = std::max(0LL, kGrantCents - cents(b.credit));
    }
    if (delta != want)
        return fail("the money moved by " + std::to_string(delta) + " cents, where " + std::to_string(want) +
                    " were due");
    if (overall_delta != want_overall) return fail("overall moved by " + std::to_string(overall_delta) + " cents");
    if (spot_cents(s) != cents(s.overall)) return fail("overall is not the sum of the results by spots");

    if (is_game_room(room_before_) && room_before_ != room.name() && b.ispicking == 1) ++counts_.abandoned;

    if (game_room) {
        // The board and its markers.
        if (!quick_pick_running(room) && s.numberspicked != count_marked(s))
            return fail(std::to_string(s.numberspicked) + " marked, " + std::to_string(count_marked(s)) +
                        " on the board");
        if (b.shuffleup == 0 && s.shuffleup == 1) ++counts_.quick_picks;
        // With cards, the board is the card on it, and every card counts its marks.
        if (cards) {
            if (s.card < 0 || s.card >= static_cast<int>(s.cards.size())) return fail("no card on the board");
            for (std::size_t i = 0; i < s.cards.size(); ++i) {
                int marks = 0;
                for (int k = 1; k <= kNumbers; ++k) marks += s.cards[i].holds(k);
                if (marks != s.cards[i].spots) return fail("card " + std::to_string(i + 1) + " miscounts its marks");
            }
            const Card& on_board = s.cards[static_cast<std::size_t>(s.card)];
            for (int k = 1; k <= kNumbers; ++k) {
                const int t = s.n[static_cast<std::size_t>(k)];
                if ((t == Marked || t == Hit) != on_board.holds(k))
                    return fail("the board shows number " + std::to_string(k) + " otherwise than card " +
                                std::to_string(s.card + 1));
            }
        }
        std::vector<int> markers(kNumbers + 1, 0);
        for (const Object* o : room.find_all("Wheel")) {
            const auto* w = dynamic_cast<const Wheel*>(o);
            if (!w || !w->alive()) continue;
            if (w->number() < 1 || w->number() > kNumbers) return fail("a marker of no number");
            ++markers[static_cast<std::size_t>(w->number())];
            const int t = s.n[static_cast<std::size_t>(w->number())];
            if (w->sprite.shown_frame() != (t == Hit ? 1 : 0))
                return fail("the marker of " + std::to_string(w->number()) + " shows the wrong frame");
            if (w->sprite.name != (cards ? "CardMark" + std::to_string(s.card + 1) : std::string("Wheel")))
                return fail("the marker of " + std::to_string(w->number()) + " is " + w->sprite.name + " with card " +
                            std::to_string(s.card + 1) + " on the board");
        }
        for (int k = 1; k <= kNumbers; ++k) {
            const int t = s.n[static_cast<std::size_t>(k)];
            const int want_markers = (t == Marked || t == Hit) ? 1 : 0;
            if (markers[static_cast<std::size_t>(k)] != want_markers)
                return fail(std::to_string(markers[static_cast<std::size_t>(k)]) + " markers on number " +
                            std::to_string(k) + " (tile state " + std::to_string(t) + ")");
        }
        // A draw under way: distinct numbers so far, each shown on the board.
        if (s.ispicking == 1) {
            std::set<int> drawn;
            int placed = 0;
            for (int i = 1; i <= kBalls; ++i) {
                const int z = s.z[static_cast<std::size_t>(i)];
                if (z == 0) continue;
                if (i != placed + 1) return fail("a gap in the drawn list");
                ++placed;
                if (z < 1 || z > kNumbers || !drawn.insert(z).second) return fail("a ball drawn twice or out of range");
            }
            if (count_tiles(s, Hit) + count_tiles(s, Drawn) != placed)
                return fail("the board shows otherwise than the balls drawn");
        }
        const auto crowns = room.find_all("Crown");
        if (crowns.size() > 1) return fail(std::to_string(crowns.size()) + " end-of-draw decorations");
        for (const Object* c : crowns)
            if (c->sprite.name != (s.theme == 2 ? "sAlien" : "Crown")) return fail("a decoration of the other theme");
    }

    // The rate prompt: one at a time, once in the life of the save.
    const auto prompts = room.find_all("MessageBox2");
    if (prompts.size() > 1) return fail(std::to_string(prompts.size()) + " rate prompts");
    const bool shown = !prompts.empty();
    if (shown && !prompt_shown_ && ++counts_.rate_prompts > 1) return fail("the rate prompt came a second time");
    prompt_shown_ = shown;
    return true;
}

}  // namespace ardessa::reliability
