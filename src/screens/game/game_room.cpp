#include "screens/game/game_room.hpp"

#include "screens/game/auto_play.hpp"

#include "screens/game/celebration.hpp"
#include "screens/game/controller_game.hpp"
#include "screens/game/game_controls.hpp"
#include "screens/game/hit_glow.hpp"
#include "screens/nav_buttons.hpp"

namespace ardessa {

void populate_game_room(Room& room) {
    room.create<ControllerGame>(0, 0);  // first: its entry reset precedes every other reader
    room.create<HomeButton>(8, 12);
    populate_game_controls(room);
    populate_game_decor(room);
    // Last, so that every object above keeps its place in the creation order.
    room.create<HitGlow>(0, 0);
    room.create<Celebration>(0, 0);
    room.create<AutoPlay>(196, 578);
    room.set_key_controls(game_keys());
}

// On a desktop every control has a key; a key does what a touch on its
// control would, or nothing.
std::vector<std::pair<Key, std::string>> game_keys() {
    return {
        {Key::Space, "StartRoll"},   {Key::Enter, "StartRoll"},   {Key::B, "BetOne"},
        {Key::M, "BetMax"},          {Key::Q, "QuickPick"},       {Key::E, "Erase"},
        {Key::S, "SpeedPick"},       {Key::C, "OpenButtonLong"},  {Key::A, std::string(kAutoPlayName)},
        {Key::H, "HomeButton"},      {Key::One, auto_choice_name(5)}, {Key::Two, auto_choice_name(10)},
        {Key::Three, auto_choice_name(25)}, {Key::Four, auto_choice_name(50)},
    };
}

}  // namespace ardessa
