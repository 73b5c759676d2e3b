#include "screens/stats/message_box.hpp"

#include <algorithm>

#include "screens/dialogs/dialog_layer.hpp"
#include "screens/palette.hpp"

namespace ardessa {
namespace {

constexpr std::string_view kWelcomeHeading = "Welcome to ARDESSA!";
constexpr std::string_view kWelcomeText =
    "As a newcomer we are granting you\n$500 of fake credits to play with!\n"
    "If you run out of credits the game\nwill automatically give you more!";

}  // namespace

MessageBox::MessageBox() : Control("MessageBox") {
    set_sprite("MessageBox");
    // Above the statistics texts, which it hides, and the topmost touch target.
    layer = kDialogLayer;
}

void MessageBox::on_create() {
    std::string said = std::string(kWelcomeHeading) + " " + std::string(kWelcomeText);
    std::replace(said.begin(), said.end(), '\n', ' ');
    game().announce(std::move(said));
}

// No feedback sound: closing the greeting is not a game action.
void MessageBox::on_touch() { destroy(); }

void MessageBox::on_draw(DrawList& draw) {
    Object::on_draw(draw);
    draw.text(std::string(kWelcomeHeading), 480, 250, Font::Body, Align::Center, palette::kDialogText);
    draw.text(std::string(kWelcomeText), 480, 300, Font::Body, Align::Center, palette::kDialogText);
}

void MessageBox::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Dialog, std::string(kWelcomeHeading) + "\n" + std::string(kWelcomeText));
}

}  // namespace ardessa
