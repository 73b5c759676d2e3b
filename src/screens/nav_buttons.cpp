#include "screens/nav_buttons.hpp"

#include "screens/go_home.hpp"
#include "screens/rooms.hpp"

namespace ardessa {

Play::Play() : Control("Play") { set_sprite("Play", 0, 0.2); }
void Play::on_touch() {
    feedback();
    game().go_to(RoomId::StatsRoom);
}

void Play::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "PLAY"); }

Go::Go() : Control("Go") { set_sprite("Go", 0, 0.05); }
void Go::on_touch() {
    feedback();
    game().go_to(RoomId::ClassicRoom);
}

void Go::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "PLAY KENO"); }

Info::Info() : Control("Info") { set_sprite("Info"); }
void Info::on_touch() {
    feedback();
    game().go_to(RoomId::HelpRoom);
}

void Info::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "Help and rules"); }

Return::Return() : Control("Return") { set_sprite("Return"); }
void Return::on_touch() {
    feedback();
    game().go_to(RoomId::GameStart);
}

void Return::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "BACK"); }

OddsButton::OddsButton() : Control("OddsButton") { set_sprite("OddsButton"); }
void OddsButton::on_touch() {
    feedback();
    game().go_to(RoomId::OddsRoom);
}

void OddsButton::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "THE ODDS"); }

// The BACK of the help screen's look, leading back to it.
OddsBack::OddsBack() : Control("OddsBack") { set_sprite("Return"); }
void OddsBack::on_touch() {
    feedback();
    game().go_to(RoomId::HelpRoom);
}

void OddsBack::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "BACK"); }

NumbersButton::NumbersButton() : Control("NumbersButton") { set_sprite("NumbersButton"); }
void NumbersButton::on_touch() {
    feedback();
    game().go_to(RoomId::NumbersRoom);
}

void NumbersButton::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "NUMBERS DRAWN"); }

// The recall's BACK look, leading back to it.
NumbersBack::NumbersBack() : Control("NumbersBack") { set_sprite("RecallBack"); }
void NumbersBack::on_touch() {
    feedback();
    game().go_to(RoomId::RecallRoom);
}

void NumbersBack::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "BACK"); }

HomeButton::HomeButton() : Control("HomeButton") { set_sprite("HomeButton"); }
void HomeButton::on_touch() {
    feedback();
    go_home(game());
}

void HomeButton::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "Home"); }

}  // namespace ardessa
