#include "screens/multi/multi_card_room.hpp"

#include <iterator>

#include "screens/card_looks.hpp"
#include "screens/game/auto_play.hpp"
#include "screens/game/celebration.hpp"
#include "screens/game/game_controls.hpp"
#include "screens/game/game_room.hpp"
#include "screens/game/hit_glow.hpp"
#include "screens/game/start_roll.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/multi/card_tab.hpp"
#include "screens/multi/card_tools.hpp"
#include "screens/multi/controller_multi_card.hpp"
#include "screens/multi/multi_card_back.hpp"
#include "screens/multi/multi_card_panel.hpp"
#include "screens/nav_buttons.hpp"
#include "state/card.hpp"

namespace ardessa {

// The classic screen's board, bets, START, tube and switches, with the small
// cards in the left column where the paytable stands there.
void populate_multi_card_room(Room& room) {
    room.create<ControllerMultiCard>(0, 0);  // first: its entry reset precedes every other reader
    room.create<HomeButton>(8, 12);
    populate_game_controls(room);
    populate_game_decor(room, false);
    room.create<MultiCardBack>(298, 22);
    for (int i = 0; i < kMultiCardCount; ++i) {
        const Point p = small_card_position(i);
        room.create<CardTab>(p.x, p.y, i);
    }
    populate_card_tools(room);
    if (auto* start = room.find_as<StartRoll>("StartRoll")) start->hurry_draws();
    room.create<HitGlow>(0, 0);
    room.create<Celebration>(0, 0, cards_show_places);
    room.create<AutoPlay>(196, 578);
    // The classic screen's keys, and a digit for each card (while autoplay
    // offers its counts, the digits choose among them).
    auto keys = game_keys();
    const Key digits[] = {Key::One, Key::Two, Key::Three, Key::Four};
    for (std::size_t i = 0; i < std::size(digits) && i < static_cast<std::size_t>(kMultiCardCount); ++i)
        keys.emplace_back(digits[i], card_tab_name(static_cast<int>(i)));
    room.set_key_controls(std::move(keys));
}

}  // namespace ardessa
