#include "screens/game/open_button_long.hpp"

#include "state/save_file.hpp"

namespace ardessa {

OpenButtonLong::OpenButtonLong() : Control("OpenButtonLong") { set_sprite("OpenButtonLong"); }

void OpenButtonLong::on_touch() {
    GameState& s = state();
    if (s.ispicking == 1) return;
    feedback();
    s.showcredits += 1;
    if (s.showcredits > 2) s.showcredits = 1;
    SaveFile(services().storage).write(s, {SaveKey::showcredits});
}

}  // namespace ardessa
