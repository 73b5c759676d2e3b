#include "screens/game/open_button_long.hpp"

#include "play/preferences.hpp"
#include "state/save_file.hpp"

namespace ardessa {

OpenButtonLong::OpenButtonLong() : Control("OpenButtonLong") { set_sprite("OpenButtonLong"); }

void OpenButtonLong::on_touch() {
    GameState& s = state();
    if (!switch_meter(s)) return;
    feedback();
    SaveFile(services().storage).write(s, {SaveKey::showcredits});
}

}  // namespace ardessa
