#include "screens/game/de.hpp"

#include <string>

#include "state/save_file.hpp"

namespace ardessa {

De::De(int cents) : Control("De" + std::to_string(cents)), cents_(cents) { set_sprite(name()); }

void De::on_step() { show_frame(state().denom == cents_ ? 1 : 0); }

void De::on_touch() {
    if (state().denom == cents_) return;
    feedback();
    state().denom = cents_;
    SaveFile(services().storage).write(state(), {SaveKey::denom});
}

}  // namespace ardessa
