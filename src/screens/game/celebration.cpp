#include "screens/game/celebration.hpp"

#include "screens/game/layers.hpp"
#include "screens/game/panel.hpp"
#include "screens/game/tube.hpp"

namespace ardessa {
namespace {

// The results of the last game are on view: settled, and not yet left by START or a re-bet.
bool settled(const GameState& s) { return s.ispicking == 0 && s.gameover == 1; }

}  // namespace

ShowPlaces board_show_places(const GameState& s) {
    ShowPlaces out;
    out.band = paytable_band(s);
    for (int k = 1; k <= kNumbers; ++k)
        if (s.n[static_cast<std::size_t>(k)] == Hit) out.hits.push_back(k);
    return out;
}

Celebration::Celebration(ShowPlacesOf places) : GameObject(std::string(kCelebrationName)), places_(places) {
    layer = layers::kCelebration;
}

void Celebration::on_create() { was_picking_ = state().ispicking; }

void Celebration::on_step() {
    const GameState& s = state();
    if (show_.tier != CelebrationTier::None) {
        ++age_;
        if (age_ >= celebration_length(show_.tier) || !settled(s) || !crown_present(room())) end();
    }
    // Settlement runs on a timer, before any step: this is its frame.
    if (was_picking_ == 1 && settled(s)) begin();
    was_picking_ = s.ispicking;
}

void Celebration::begin() {
    const GameState& s = state();
    show_ = {};
    age_ = 0;
    show_.tier = celebration_tier(s);
    if (show_.tier == CelebrationTier::None) return;
    show_.paid = s.paid;
    show_.denom2 = s.denom2;
    ShowPlaces places = places_(s);
    show_.band = places.band;
    show_.band_sprite = places.band_sprite;
    show_.hits = std::move(places.hits);
}

void Celebration::end() {
    show_ = {};
    age_ = 0;
}

void Celebration::on_draw(DrawList& draw) {
    if (show_.tier == CelebrationTier::None) return;
    draw_celebration(draw, show_, age_, state().showcredits == 1, game().reduced_motion());
}

}  // namespace ardessa
