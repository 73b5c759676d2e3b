/*
 * Lets a button put its spot count on view. Buttons store no lit state; each asks the room's
 * controller, so changing the count there updates them all.
 */
#include "screens/odds/odds_spots.hpp"

#include <string>

#include "screens/odds/controller_odds.hpp"

namespace ardessa {
namespace {

ControllerOdds* controller(const Object& o) { return o.room().find_as<ControllerOdds>("ControllerOdds"); }

bool on_view(const Object& o, int spots) {
    const auto* c = controller(o);
    return c && c->spots() == spots;
}

}  // namespace

OddsSpots::OddsSpots(int spots) : Control("OddsSpots" + std::to_string(spots)), spots_(spots) {
    // The object's name, such as "OddsSpots5", doubles as its sprite's name.
    set_sprite(name());
}

void OddsSpots::on_step() { show_frame(on_view(*this, spots_) ? 1 : 0); }

void OddsSpots::on_touch() {
    auto* c = controller(*this);
    // Leaves before feedback(), so the lit button does not respond.
    if (!c || c->spots() == spots_) return;
    feedback();
    c->show(spots_);
}

void OddsSpots::describe(AccessSheet& sheet) const {
    const bool shown = on_view(*this, spots_);
    sheet.control(*this, AccessRole::Radio, std::to_string(spots_) + " SPOTS", false, shown, "SPOTS MARKED");
}

}  // namespace ardessa
