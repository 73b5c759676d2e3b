/*
 * Three buttons that act on the cards together, one class told apart by its kind, which selects
 * the name, the sprite, the spoken label and the work a touch does. A single test, usable(), sets
 * the frame shown, decides whether a touch is taken and marks the button as refused in the access
 * sheet, so the three agree. The changes go straight to the shared game state.
 */
#include "screens/multi/card_tools.hpp"

#include <string>

#include "play/cards.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/game/tube.hpp"
#include "screens/multi/card_places.hpp"

namespace ardessa {
namespace {

// In a row between the small cards and the win.
constexpr double kToolsY = 498;
constexpr double kToolsX = 4;
constexpr double kToolPitch = 64;

const char* spoken(CardTool::Kind kind) {
    switch (kind) {
        case CardTool::Kind::PickAll:
            return "PICK ALL";
        case CardTool::Kind::CopyAll:
            return "COPY ALL";
        default:
            return "ERASE ALL";
    }
}

}  // namespace

std::string_view card_tool_name(CardTool::Kind kind) {
    switch (kind) {
        case CardTool::Kind::PickAll:
            return "PickAllButton";
        case CardTool::Kind::CopyAll:
            return "CopyAllButton";
        default:
            return "EraseAllButton";
    }
}

CardTool::CardTool(Kind kind) : Control(std::string(card_tool_name(kind))), kind_(kind) {
    set_sprite(std::string(card_tool_name(kind)));
}

bool CardTool::usable() const { return card_tools_enabled(state()) && !quick_pick_running(room()); }

void CardTool::on_step() { show_frame(usable() ? 0 : 1); }

void CardTool::on_touch() {
    // Asked again here, since the frame shown is no fresher than the last on_step.
    if (!usable()) return;
    GameState& s = state();
    feedback();
    switch (kind_) {
        case Kind::PickAll:
            pick_all(s, [this] { return draw_number(game().rng()); });
            break;
        case Kind::CopyAll:
            copy_all(s);
            break;
        case Kind::EraseAll:
            remove_crown(room());
            erase_all(s);
            break;
    }
    // Sets the frame at once, as the change just made to the state can alter usable().
    on_step();
}

void CardTool::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, spoken(kind_), !usable(), false, "CARDS");
}

void populate_card_tools(Room& room) {
    const CardTool::Kind kinds[] = {CardTool::Kind::PickAll, CardTool::Kind::CopyAll, CardTool::Kind::EraseAll};
    double x = kToolsX;
    for (const CardTool::Kind kind : kinds) {
        // Left edges come out at 4, 68 and 132.
        room.create<CardTool>(x, kToolsY, kind);
        x += kToolPitch;
    }
}

}  // namespace ardessa
