#include "screens/recall/recall_buttons.hpp"

#include "screens/recall/controller_recall.hpp"
#include "screens/rooms.hpp"

namespace ardessa {
namespace {

ControllerRecall* controller(const Object& o) { return o.room().find_as<ControllerRecall>("ControllerRecall"); }

}  // namespace

RecallPrevious::RecallPrevious() : Control("RecallPrevious") { set_sprite("RecallPrevious"); }

void RecallPrevious::on_step() {
    const auto* c = controller(*this);
    show_frame(c && c->has_older() ? 0 : 1);
}

void RecallPrevious::on_touch() {
    auto* c = controller(*this);
    if (!c || !c->has_older()) return;
    feedback();
    c->show_older();
}

void RecallPrevious::describe(AccessSheet& sheet) const {
    const auto* c = controller(*this);
    sheet.control(*this, AccessRole::Button, "OLDER", !c || !c->has_older());
}

RecallNext::RecallNext() : Control("RecallNext") { set_sprite("RecallNext"); }

void RecallNext::on_step() {
    const auto* c = controller(*this);
    show_frame(c && c->has_newer() ? 0 : 1);
}

void RecallNext::on_touch() {
    auto* c = controller(*this);
    if (!c || !c->has_newer()) return;
    feedback();
    c->show_newer();
}

void RecallNext::describe(AccessSheet& sheet) const {
    const auto* c = controller(*this);
    sheet.control(*this, AccessRole::Button, "NEWER", !c || !c->has_newer());
}

RecallBack::RecallBack() : Control("RecallBack") { set_sprite("RecallBack"); }

void RecallBack::on_touch() {
    feedback();
    game().go_to(RoomId::StatsRoom);
}

void RecallBack::describe(AccessSheet& sheet) const { sheet.control(*this, AccessRole::Button, "BACK"); }

}  // namespace ardessa
