#include "screens/title/rate_prompt.hpp"

#include "build_settings.hpp"
#include "screens/dialogs/dialog_layer.hpp"
#include "screens/palette.hpp"

namespace ardessa {

void open_rate_prompt(Room& room) {
    if (room.find("MessageBox2")) return;
    room.create<MessageBox2>(480, 320);
}

std::string_view rate_page(std::string_view platform) {
    if (platform == "android") return settings::kRatePageAndroid;
    if (platform == "ios") return settings::kRatePageIos;
    if (platform == "macos") return settings::kRatePageMacos;
    if (platform == "windowsphone" || platform == "windows8") return settings::kRatePageWindows;
    return {};
}

MessageBox2::MessageBox2() : GameObject("MessageBox2") {
    set_sprite("MessageBox2");
    layer = kDialogLayer;
}

void MessageBox2::on_create() {
    room().suspend_all_except({this});
    room().create<YesButton>(x - 60, y + 125);
    room().create<NoButton>(x + 60, y + 125);
}

void MessageBox2::on_draw(DrawList& draw) {
    Object::on_draw(draw);
    draw.text("RATE ARDESSA", x, y - 150, Font::Body, Align::Center, palette::kDialogText);
    draw.text(
        "We would greatly appreciate it if you\ncould Rate and/or Review\nArdessa on the App Store.\n"
        "Either way you will not be prompted\nanymore for a Rating.\n\nWould you like to Rate this game?",
        x, y - 110, Font::Body, Align::Center, palette::kDialogText);
}

AnswerButton::AnswerButton(std::string name, std::string_view label, std::string_view other)
    : Control(name), label_(label), other_(other) {
    set_sprite(name);
    layer = kDialogButtonLayer;
}

void AnswerButton::on_touch() {
    if (answered_) return;
    answered_ = true;
    feedback();
    answer();
    room().destroy_all(other_);
    room().destroy_all("MessageBox2");
    sprite.visible = false;
}

void AnswerButton::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, std::string(label_));
}

void AnswerButton::on_step() {
    if (!answered_) return;
    room().resume_all();
    destroy();
}

void AnswerButton::on_draw(DrawList& draw) {
    if (answered_) return;
    Object::on_draw(draw);
    draw.text(std::string(label_), x, y - 13, Font::Body, Align::Center, palette::kDialogText);
}

YesButton::YesButton() : AnswerButton("YesButton", "YES", "NoButton") {}

void YesButton::answer() {
    const std::string_view page = rate_page(services().platform);
    if (!page.empty()) services().links.open_url(page);
}

NoButton::NoButton() : AnswerButton("NoButton", "NO", "YesButton") {}

}  // namespace ardessa
