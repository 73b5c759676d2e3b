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

void OpenButtonLong::describe(AccessSheet& sheet) const {
    const GameState& s = state();
    sheet.control(*this, AccessRole::Button,
                  s.showcredits == 1 ? "CREDITS / CASH, showing credits" : "CREDITS / CASH, showing cash",
                  s.ispicking == 1);
}

}  // namespace ardessa
