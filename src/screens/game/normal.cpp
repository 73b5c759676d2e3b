#include "screens/game/normal.hpp"

#include <string>

#include "play/board.hpp"
#include "play/cards.hpp"
#include "screens/board_places.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/game/wheel.hpp"

namespace ardessa {

Normal::Normal(int number) : Control("Normal" + std::to_string(number)), number_(number) {}

void Normal::on_create() {
    set_sprite(name(), 0);
    // A screen may be entered with its board marked (the multi-card
    // screen's kept cards).
    if (tile_marked(state().n[static_cast<std::size_t>(number_)])) place_marker();
    sync_marker();
}

void Normal::on_step() { sync_marker(); }

const Wheel* Normal::marker() const { return room().get(marker_); }

void Normal::sync_marker() {
    const int t = state().n[static_cast<std::size_t>(number_)];
    show_frame(t);
    if (!marker_) return;
    Wheel* marker = room().get(marker_);
    if (!marker || t == Blank) {
        if (marker) marker->destroy();
        marker_ = {};
        return;
    }
    marker->show_frame(t == Hit ? 1 : 0);
}

void Normal::on_touch() {
    // While a quick pick places its numbers the board belongs to it: a hand
    // mark now would leave the count out of step with the board.
    if (quick_pick_running(room())) return;
    // After a game of cards, a number touched starts the next bet on its card.
    reopen_cards(state());
    if (board_locked(state())) return;
    feedback();
    if (touch_tile(state(), number_) == TileTouch::Marked) place_marker();
}

void Normal::describe(AccessSheet& sheet) const {
    // The number first, then what the draw made of it.
    const int t = state().n[static_cast<std::size_t>(number_)];
    std::string name = std::to_string(number_);
    if (t == Hit) name += ", hit";
    if (t == Drawn) name += ", drawn";
    const bool refused = (board_locked(state()) && !cards_reopen(state())) || quick_pick_running(room());
    sheet.control(*this, AccessRole::Toggle, std::move(name), refused, tile_marked(t), "NUMBERS");
}

void Normal::place_marker() {
    if (room().get(marker_)) return;
    const Point p = marker_position(number_);
    marker_ = room().ref(room().create<Wheel>(p.x, p.y, number_));
}

void place_marker(Room& room, int k) {
    if (auto* tile = room.find_as<Normal>("Normal" + std::to_string(k))) tile->place_marker();
}

}  // namespace ardessa
