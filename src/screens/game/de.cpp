#include "screens/game/de.hpp"

#include <string>

#include "play/preferences.hpp"
#include "screens/number_text.hpp"
#include "state/save_file.hpp"

namespace ardessa {

De::De(int cents) : Control("De" + std::to_string(cents)), cents_(cents) { set_sprite(name()); }

void De::on_step() { show_frame(denomination_chosen(state(), cents_) ? 1 : 0); }

void De::on_touch() {
    if (!choose_denomination(state(), cents_)) return;
    feedback();
    SaveFile(services().storage).write(state(), {SaveKey::denom});
}

void De::describe(AccessSheet& sheet) const {
    const bool chosen = state().denom == cents_;
    // The chosen value is checked, not disabled: a listener hears which it is.
    sheet.control(*this, AccessRole::Radio, denomination_text(cents_) + " a credit", false, chosen, "CREDIT VALUE");
}

}  // namespace ardessa
