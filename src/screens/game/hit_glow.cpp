#include "screens/game/hit_glow.hpp"

#include "screens/board_places.hpp"
#include "screens/game/layers.hpp"

namespace ardessa {
namespace {

// Sprite frames 0 to 11 are one breath, brightest first; 12 to 15 the flare.
constexpr int kBreathFrames = 12;
constexpr int kFlareFrames = 4;
constexpr int kGameFramesPerGlowFrame = 4;
constexpr long long kBreath = kBreathFrames * kGameFramesPerGlowFrame;  // 48 frames, 0.8 s
constexpr long long kFlare = kFlareFrames * kGameFramesPerGlowFrame;

}  // namespace

int hit_glow_frame(long long hit_at, long long now) {
    const long long age = now - hit_at;
    if (age >= 0 && age < kFlare) return kBreathFrames + static_cast<int>(age / kGameFramesPerGlowFrame);
    // Every glow breathes in step; a new one waits at its brightest for the
    // next breath to begin, so it never jumps from bright to dim.
    const long long flared = hit_at + kFlare;
    const long long joins =
        flared < 0 || flared % kBreath < kGameFramesPerGlowFrame ? flared : (flared / kBreath + 1) * kBreath;
    if (age >= 0 && now < joins) return 0;
    const long long t = now < 0 ? 0 : now;
    return static_cast<int>((t % kBreath) / kGameFramesPerGlowFrame);
}

HitGlow::HitGlow() : GameObject(std::string(kHitGlowName)) {
    layer = layers::kHitGlow;
    hit_at_.fill(-1);
}

void HitGlow::on_step() {
    const GameState& s = state();
    const long long now = game().frame();
    for (int k = 1; k <= kNumbers; ++k) {
        long long& at = hit_at_[static_cast<std::size_t>(k)];
        if (s.n[static_cast<std::size_t>(k)] != Hit)
            at = -1;
        else if (at < 0)
            at = now;
    }
}

void HitGlow::on_draw(DrawList& draw) {
    // Drawn from the board itself, so a glow is on view exactly while its number is Hit.
    const GameState& s = state();
    const long long now = game().frame();
    for (int k = 1; k <= kNumbers; ++k) {
        if (s.n[static_cast<std::size_t>(k)] != Hit) continue;
        const long long at = hit_at_[static_cast<std::size_t>(k)];
        const Point p = tile_position(k);
        draw.sprite(std::string(kHitGlowName), hit_glow_frame(at < 0 ? now - kFlare - kBreath : at, now), p.x, p.y);
    }
}

}  // namespace ardessa
