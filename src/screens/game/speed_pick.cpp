#include "screens/game/speed_pick.hpp"

#include <algorithm>

#include "play/preferences.hpp"
#include "state/save_file.hpp"

namespace ardessa {

SpeedPick::SpeedPick() : Control("SpeedPick") { set_sprite("SpeedPick"); }

void SpeedPick::on_step() { show_frame(std::clamp(state().speedpick - 1, 0, 2)); }

void SpeedPick::on_touch() {
    GameState& s = state();
    if (!next_speed(s)) return;
    feedback();
    SaveFile(services().storage).write(s, {SaveKey::speedpick});
}

void SpeedPick::describe(AccessSheet& sheet) const {
    static constexpr const char* kSpeeds[] = {"SPEED: slow", "SPEED: medium", "SPEED: fast"};
    sheet.control(*this, AccessRole::Button, kSpeeds[std::clamp(state().speedpick - 1, 0, 2)], state().ispicking == 1);
}

}  // namespace ardessa
