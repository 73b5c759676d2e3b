#include "screens/recall/recall_buttons.hpp"

#include "screens/palette.hpp"
#include "screens/recall/controller_recall.hpp"
#include "screens/rooms.hpp"

namespace ardessa {
namespace {

ControllerRecall* controller(const Object& o) { return o.room().find_as<ControllerRecall>("ControllerRecall"); }

// A page button: a gold-edged panel with its words, dimmed when there is no
// page that way.
void draw_page_button(DrawList& draw, const Object& o, const char* words, bool usable) {
    const Box b = o.bbox();
    draw.rect(b.x1, b.y1, b.x2, b.y2, usable ? palette::kBandGold : Color{110, 96, 80, 255});
    draw.rect(b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2, palette::kPanel);
    draw.text(words, (b.x1 + b.x2) / 2, b.y1 + 5, Font::Body, Align::Center,
              usable ? palette::kLabel : Color{130, 120, 110, 255});
}

}  // namespace

void RecallCardsEarlier::on_touch() {
    auto* c = controller(*this);
    if (!c || !c->has_earlier_cards()) return;
    feedback();
    c->show_earlier_cards();
}

void RecallCardsEarlier::on_draw(DrawList& draw) {
    const auto* c = controller(*this);
    draw_page_button(draw, *this, "< CARDS", c && c->has_earlier_cards());
}

void RecallCardsEarlier::describe(AccessSheet& sheet) const {
    const auto* c = controller(*this);
    sheet.control(*this, AccessRole::Button, "EARLIER CARDS", !c || !c->has_earlier_cards());
}

void RecallCardsLater::on_touch() {
    auto* c = controller(*this);
    if (!c || !c->has_later_cards()) return;
    feedback();
    c->show_later_cards();
}

void RecallCardsLater::on_draw(DrawList& draw) {
    const auto* c = controller(*this);
    draw_page_button(draw, *this, "CARDS >", c && c->has_later_cards());
}

void RecallCardsLater::describe(AccessSheet& sheet) const {
    const auto* c = controller(*this);
    sheet.control(*this, AccessRole::Button, "LATER CARDS", !c || !c->has_later_cards());
}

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
