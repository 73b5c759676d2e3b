#include "screens/stats/message_box.hpp"

#include "screens/dialogs/dialog_layer.hpp"
#include "screens/palette.hpp"

namespace ardessa {

MessageBox::MessageBox() : Control("MessageBox") {
    set_sprite("MessageBox");
    // Above the statistics texts, which it hides, and the topmost touch target.
    layer = kDialogLayer;
}

// No feedback sound: closing the greeting is not a game action.
void MessageBox::on_touch() { destroy(); }

void MessageBox::on_draw(DrawList& draw) {
    Object::on_draw(draw);
    draw.text("Welcome to ARDESSA!", 480, 250, Font::Body, Align::Center, palette::kDialogText);
    draw.text(
        "As a newcomer we are granting you\n$500 of fake credits to play with!\n"
        "If you run out of credits the game\nwill automatically give you more!",
        480, 300, Font::Body, Align::Center, palette::kDialogText);
}

}  // namespace ardessa
