#include "battery_tally.hpp"

#include <algorithm>

namespace ardessa::sim {

void BatterySums::add(const BatterySums& b) {
    games += b.games;
    for (std::size_t i = 0; i < positions.size(); ++i)
        for (std::size_t k = 0; k < positions[i].size(); ++k) positions[i][k] += b.positions[i][k];
    for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] += b.numbers[k];
    for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] += b.pairs[k];
    for (std::size_t k = 0; k < both.size(); ++k) both[k] += b.both[k];
    for (std::size_t c = 0; c < hits.size(); ++c)
        for (std::size_t h = 0; h < hits[c].size(); ++h) hits[c][h] += b.hits[c][h];
    for (std::size_t k = 0; k < gaps.size(); ++k)
        for (std::size_t g = 0; g < gaps[k].size(); ++g) gaps[k][g] += b.gaps[k][g];
    for (std::size_t t = 0; t < coupon.size(); ++t) coupon[t] += b.coupon[t];
    for (std::size_t t = 0; t < order.size(); ++t)
        for (std::size_t o = 0; o < order[t].size(); ++o) order[t][o] += b.order[t][o];
}

int pair_index(int a, int b) {
    const int lo = std::min(a, b) - 1, hi = std::max(a, b) - 1;
    // Pairs (0, 1) ... (0, 79), then (1, 2) ... : those before row lo, then hi's place in it.
    return lo * (2 * kNumbers - lo - 1) / 2 + (hi - lo - 1);
}

DrawnSet drawn_set(const std::array<int, kBalls>& z) {
    DrawnSet d;
    for (const int k : z) (k <= 64 ? d.low : d.high) |= std::uint64_t{1} << ((k - 1) % 64);
    return d;
}

namespace {

int common(const DrawnSet& a, const DrawnSet& b) { return std::popcount(a.low & b.low) + std::popcount(a.high & b.high); }

// The order of three distinct numbers as one of the six orderings.
int ordering(int a, int b, int c) {
    static constexpr int kByCode[8] = {0, 1, -1, 2, 3, -1, 4, 5};  // codes 2 and 5 cannot happen
    return kByCode[(a > b) << 2 | (a > c) << 1 | (b > c)];
}

constexpr DrawnSet kAllNumbers{~std::uint64_t{0}, (std::uint64_t{1} << (kNumbers - 64)) - 1};

}  // namespace

BatteryRecorder::BatteryRecorder(const std::array<int, kMaxSpots>& marks, std::uint64_t coupon_trials,
                                 BatterySums& sums, ChunkEnds& ends)
    : trials_due_(coupon_trials), sums_(sums), ends_(ends) {
    DrawnSet card;
    for (int c = 0; c < kMaxSpots; ++c) {
        const int k = marks[static_cast<std::size_t>(c)];
        (k <= 64 ? card.low : card.high) |= std::uint64_t{1} << ((k - 1) % 64);
        if (c + 1 >= kMinSpots) cards_[static_cast<std::size_t>(c + 1 - kMinSpots)] = card;
    }
    ends_ = {};
    ends_.first_seen.fill(-1);
    ends_.last_seen.fill(-1);
}

void BatteryRecorder::coupon_step(const DrawnSet& d) {
    if (trials_ >= trials_due_) return;
    collected_.low |= d.low;
    collected_.high |= d.high;
    ++trial_games_;
    if (collected_ == kAllNumbers) {
        ++sums_.coupon[static_cast<std::size_t>(std::min(trial_games_, kCouponCells))];
        ++trials_;
        collected_ = {};
        trial_games_ = 0;
    }
}

void BatteryRecorder::add_game(const Draw& z) {
    const DrawnSet d = drawn_set(z);
    const auto g = static_cast<std::int64_t>(game_);
    for (int i = 0; i < kBalls; ++i) {
        const int k = z[static_cast<std::size_t>(i)];
        ++sums_.positions[static_cast<std::size_t>(i)][static_cast<std::size_t>(k - 1)];
        ++sums_.numbers[static_cast<std::size_t>(k - 1)];
        for (int j = i + 1; j < kBalls; ++j)
            ++sums_.pairs[static_cast<std::size_t>(pair_index(k, z[static_cast<std::size_t>(j)]))];
        std::int64_t& last = ends_.last_seen[static_cast<std::size_t>(k - 1)];
        if (last >= 0)
            ++sums_.gaps[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(std::min<std::int64_t>(g - last - 1, kGapCells))];
        else
            ends_.first_seen[static_cast<std::size_t>(k - 1)] = g;
        last = g;
    }
    if (game_ > 0)
        each_number({previous_.low & d.low, previous_.high & d.high},
                    [&](int k) { ++sums_.both[static_cast<std::size_t>(k - 1)]; });
    else
        ends_.first = d;
    for (int c = 0; c < kSpotCards; ++c) {
        const int hits = common(d, cards_[static_cast<std::size_t>(c)]);
        ++sums_.hits[static_cast<std::size_t>(c)][static_cast<std::size_t>(hits)];
        ends_.runs[static_cast<std::size_t>(c)].add(multiplier(c + kMinSpots, hits).has_value());
    }
    for (int t = 0; t < kTriples; ++t)
        ++sums_.order[static_cast<std::size_t>(t)][static_cast<std::size_t>(ordering(
            z[static_cast<std::size_t>(3 * t)], z[static_cast<std::size_t>(3 * t + 1)], z[static_cast<std::size_t>(3 * t + 2)]))];
    coupon_step(d);
    previous_ = d;
    ++game_;
}

void BatteryRecorder::add_trial_draw(const Draw& z) { coupon_step(drawn_set(z)); }

void BatteryRecorder::end_of_stream() {
    sums_.coupon[kCouponCells] += trials_due_ - trials_;
    trials_ = trials_due_;
}

void BatteryRecorder::finish() {
    ends_.games = game_;
    ends_.last = previous_;
    sums_.games += game_;
}

}  // namespace ardessa::sim
