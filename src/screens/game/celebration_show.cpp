#include "screens/game/celebration_show.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/runtime/canvas.hpp"
#include "screens/board_places.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

// How a big show runs, in frames from its start.
struct Timeline {
    int land;          // the banner has dropped into place
    int count;         // frames the amount takes to count up
    int exit;          // frames the banner takes to rise away at the end
    int fountain;      // coins thrown up from behind the banner
    int fountain_gap;  // frames between two of them
    int shower;        // coins falling from the top of the screen
    int sparks;        // sparks twinkling at once
    Box spark_area;
    int beams;  // shafts of light sweeping across the screen
    int flash;  // frames of the opening flash
    int waves;  // rounds of bursts over the hit tiles
    int wave_gap;
};

constexpr Timeline kSmall{0, 0, 0, 0, 1, 0, 0, {}, 0, 0, 1, 0};
constexpr Timeline kBig{16, 120, 14, 30, 3, 0, 10, {400, 230, 830, 410}, 0, 0, 2, 110};
constexpr Timeline kJackpot{20, 200, 16, 64, 4, 44, 26, {16, 16, 944, 624}, 3, 18, 3, 120};

const Timeline& timeline(CelebrationTier tier) {
    switch (tier) {
        case CelebrationTier::Big:
            return kBig;
        case CelebrationTier::Jackpot:
            return kJackpot;
        default:
            return kSmall;
    }
}

bool big(CelebrationTier tier) { return tier == CelebrationTier::Big || tier == CelebrationTier::Jackpot; }

// A fixed hash to [0, 1): the scatter of coins and sparks is the same in
// every show and never touches the game's generator.
double scatter(std::uint64_t salt, std::uint64_t i) {
    std::uint64_t z = salt * 0x9E3779B97F4A7C15ull + i * 0xD1B54A32D192ED03ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

constexpr double kBannerStartY = -80;

// The banner's height on the screen: it drops in with a little overshoot,
// stays, and rises away at the end.
double banner_y(const Timeline& t, int age, int length) {
    if (age < t.land) {
        const double u = static_cast<double>(age) / t.land - 1.0;
        constexpr double c1 = 1.2, c3 = c1 + 1;
        const double e = 1 + c3 * u * u * u + c1 * u * u;
        return std::round(kBannerStartY + (kBannerY - kBannerStartY) * e);
    }
    const int leaving = age - (length - t.exit);
    if (leaving <= 0) return kBannerY;
    const double u = static_cast<double>(leaving) / t.exit;
    return std::round(kBannerY - (kBannerY - kBannerStartY - 60) * u * u);
}

void draw_row_and_bursts(DrawList& draw, const CelebrationShow& show, const Timeline& t, int age) {
    if (show.band) draw.sprite(show.band_sprite, (age / 2) % 15, show.band->x1, show.band->y1);
    for (int wave = 0; wave < t.waves; ++wave) {
        for (std::size_t i = 0; i < show.hits.size(); ++i) {
            const int since = age - wave * t.wave_gap - 4 * static_cast<int>(i);
            if (since < 0 || since >= 24) continue;
            const Point p = tile_position(show.hits[i]);
            draw.sprite("HitBurst", since / 2, p.x, p.y);
        }
    }
}

// The numbers that missed fade into shade while a big win plays, so the
// hits blaze out of a darkened board; they come back as the banner leaves.
void draw_shade(DrawList& draw, const CelebrationShow& show, const Timeline& t, int age, int length) {
    constexpr int kSteps = 4, kStep = 4;
    const int level = std::min({kSteps - 1, age / kStep, (length - t.exit / 2 - age) / kStep});
    if (level < 0) return;
    std::size_t next_hit = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        if (next_hit < show.hits.size() && show.hits[next_hit] == k) {
            ++next_hit;
            continue;
        }
        const Point p = tile_position(k);
        draw.sprite("TileShade", level, p.x, p.y);
    }
}

// A small win's sparks: along the paid row and over the win on the meter's line.
void draw_small_sparks(DrawList& draw, const CelebrationShow& show, int age) {
    constexpr int kSparks = 6;
    for (int j = 0; j < kSparks; ++j) {
        const int local = age - 6 + j * 4;
        if (local < 0 || local >= 3 * 24) continue;
        const auto key = static_cast<std::uint64_t>(j * 1000 + local / 24);
        const bool on_row = show.band && j % 2 == 0;
        const Box a =
            on_row ? Box{show.band->x1, show.band->y1 - 4, show.band->x2, show.band->y2 + 4} : Box{12, 530, 170, 560};
        const double sx = a.x1 + scatter(11, key) * (a.x2 - a.x1);
        const double sy = a.y1 + scatter(12, key) * (a.y2 - a.y1);
        draw.sprite("WinSpark", (local % 24) / 3, std::round(sx), std::round(sy));
    }
}

void draw_coin(DrawList& draw, double x, double y, int spin) {
    if (y < -20 || y > 660 || x < -20 || x > 980) return;
    draw.sprite("WinCoin", ((spin % 8) + 8) % 8, std::round(x), std::round(y));
}

}  // namespace

long long counted_credits(const CelebrationShow& show, int age) {
    if (!big(show.tier)) return show.paid;
    const Timeline& t = timeline(show.tier);
    if (age < t.land) return 0;
    const double u = std::min(1.0, static_cast<double>(age - t.land) / t.count);
    const double e = 1.0 - (1.0 - u) * (1.0 - u) * (1.0 - u);
    return std::min(show.paid, static_cast<long long>(std::floor(show.paid * e)));
}

std::string banner_amount(const CelebrationShow& show, int age, bool in_credits) {
    const long long credits = counted_credits(show, age);
    if (in_credits) return whole_text(static_cast<double>(credits)) + " CREDITS";
    return "$" + money_text(dollars_of_credits(credits, show.denom2));
}

namespace {

// The banner with its amount, its top at `y`.
void draw_banner(DrawList& draw, const CelebrationShow& show, int age, bool in_credits, bool jackpot, double y) {
    draw.sprite("WinBanner", jackpot ? 1 : 0, kBannerX, y);
    draw.text(banner_amount(show, age, in_credits), kBannerX, y + 14, Font::Title, Align::Center, palette::kWinAmount);
}

}  // namespace

void draw_celebration(DrawList& draw, const CelebrationShow& show, int age, bool in_credits, bool reduced_motion) {
    const int length = celebration_length(show.tier);
    if (show.tier == CelebrationTier::None || age < 0 || age >= length) return;
    const Timeline& t = timeline(show.tier);
    const bool jackpot = show.tier == CelebrationTier::Jackpot;

    if (reduced_motion) {
        // What tells the win stays, still: the shade that lifts the hits and
        // the banner at rest, counting up.
        if (!big(show.tier)) return;
        draw_shade(draw, show, t, age, length);
        if (age < t.land) return;
        draw_banner(draw, show, age, in_credits, jackpot, kBannerY);
        return;
    }

    if (age < t.flash) {
        const auto a = static_cast<std::uint8_t>(std::lround(170.0 * (t.flash - age) / t.flash));
        draw.rect(0, 0, kCanvasWidth, kCanvasHeight, Color{255, 246, 214, a});
    }
    if (big(show.tier)) draw_shade(draw, show, t, age, length);
    draw_row_and_bursts(draw, show, t, age);
    if (!big(show.tier)) {
        draw_small_sparks(draw, show, age);
        return;
    }

    // Shafts of light sweeping the screen, left to right.
    if (age >= 6 && age < length - t.exit) {
        for (int j = 0; j < t.beams; ++j) {
            const double x = -80 + std::fmod(age * 8.0 + j * 380.0, 1140.0);
            draw.sprite("WinBeam", 0, std::round(x), 0);
        }
    }

    const double y = banner_y(t, age, length);
    const bool banner_up = age < length - t.exit;
    if (banner_up) draw.sprite("WinRays", (age / 5) % 8, kBannerX, y);

    // Coins: a fountain from behind the banner, and for the jackpot a shower from the top.
    for (int i = 0; i < t.fountain; ++i) {
        const int launch = t.land + i * t.fountain_gap;
        const int since = age - launch;
        if (since < 0) continue;
        const double x0 = kBannerX + (scatter(1, i) - 0.5) * 150;
        const double vx = (scatter(2, i) - 0.5) * 10;
        const double vy = -(6.5 + 6 * scatter(3, i));
        draw_coin(draw, x0 + vx * since, kBannerY + 40 + vy * since + 0.19 * since * since,
                  since / 3 + static_cast<int>(scatter(4, i) * 8));
    }
    for (int i = 0; i < t.shower; ++i) {
        const int launch = 8 + i * 5;
        const int since = age - launch;
        if (since < 0) continue;
        const double x0 = 210 + scatter(5, i) * 730;
        const double vy = 2 + 3 * scatter(6, i);
        draw_coin(draw, x0 + (scatter(7, i) - 0.5) * 1.5 * since, -16 + vy * since + 0.06 * since * since,
                  since / 4 + static_cast<int>(scatter(8, i) * 8));
    }

    draw_banner(draw, show, age, in_credits, jackpot, y);

    // Sparks: each twinkles for 24 frames, then lights up somewhere else.
    if (banner_up && age >= t.land) {
        const Box& a = t.spark_area;
        for (int j = 0; j < t.sparks; ++j) {
            const int local = age - t.land + j * 24 / t.sparks;
            const int round = local / 24;
            const auto key = static_cast<std::uint64_t>(j * 1000 + round);
            const double sx = a.x1 + scatter(9, key) * (a.x2 - a.x1);
            const double sy = a.y1 + scatter(10, key) * (a.y2 - a.y1);
            draw.sprite("WinSpark", (local % 24) / 3, std::round(sx), std::round(sy));
        }
    }
}

}  // namespace ardessa
