// The multi-card screen's card tools under the small cards: PICK ALL (every
// other card a Quick Pick of as many numbers as the card on the board), COPY
// ALL (every card the board card's marks) and ERASE ALL (every card
// emptied); the rules are play/cards'. Usable while the board is open to
// marking and no quick pick is placing its numbers.
#pragma once

#include <string_view>

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class CardTool final : public Control {
public:
    enum class Kind { PickAll, CopyAll, EraseAll };

    explicit CardTool(Kind kind);
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;

    bool usable() const;

private:
    Kind kind_;
};

// The controls' names: PickAllButton, CopyAllButton, EraseAllButton.
std::string_view card_tool_name(CardTool::Kind kind);

// The three tools side by side under the small cards.
void populate_card_tools(Room& room);

}  // namespace ardessa
