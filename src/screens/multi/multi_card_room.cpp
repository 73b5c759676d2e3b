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
namespace {

// The classic screen's keys, and one for each card: 1 to 9 and 0 cards 1 to
// 10, Shift with them cards 11 to 20 (while autoplay offers its counts, 1 to
// 4 choose among them, as on the classic screen).
std::vector<std::pair<Key, std::string>> multi_card_keys(int count) {
    auto keys = game_keys();
    const Key digits[] = {Key::One, Key::Two,   Key::Three, Key::Four, Key::Five,
                          Key::Six, Key::Seven, Key::Eight, Key::Nine, Key::Zero};
    const Key shifted[] = {Key::ShiftOne, Key::ShiftTwo,   Key::ShiftThree, Key::ShiftFour, Key::ShiftFive,
                           Key::ShiftSix, Key::ShiftSeven, Key::ShiftEight, Key::ShiftNine, Key::ShiftZero};
    for (int i = 0; i < count && i < static_cast<int>(std::size(digits) + std::size(shifted)); ++i) {
        const std::size_t at = static_cast<std::size_t>(i) % std::size(digits);
        keys.emplace_back(i < static_cast<int>(std::size(digits)) ? digits[at] : shifted[at], card_tab_name(i));
    }
    return keys;
}

// Page Up and Page Down (or [ and ]): the card before or after the one on
// the board, round the ends.
std::vector<std::pair<Key, Room::KeyChoice>> card_step_keys(Room& room) {
    const auto step = [&room](int by) {
        return [&room, by] {
            const auto* controller = room.find_as<ControllerMultiCard>("ControllerMultiCard");
            if (!controller) return std::string();
            const GameState& s = controller->state();
            const int count = static_cast<int>(s.cards.size());
            return count > 0 ? card_tab_name(((s.card + by) % count + count) % count) : std::string();
        };
    };
    return {{Key::PageUp, step(-1)}, {Key::PageDown, step(1)}};
}

}  // namespace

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
    room.set_key_controls(multi_card_keys(kMultiCardCount));
    room.set_key_choices(card_step_keys(room));
}

}  // namespace ardessa
