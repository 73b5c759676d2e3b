// The recall screen's buttons: the older and the newer game (shown disabled
// when there is none), and the way back to the statistics screen.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class RecallPrevious final : public Control {
public:
    RecallPrevious();
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class RecallNext final : public Control {
public:
    RecallNext();
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

// Where the page buttons of a game of many cards stand: at either end of
// the strip between the board's halves.
inline constexpr double kCardsEarlierX = 296;
inline constexpr double kCardsLaterX = 824;
inline constexpr double kCardsPageY = 300;
inline constexpr double kCardsPageWidth = 110;
inline constexpr double kCardsPageHeight = 32;

// The earlier and the later page of a game's cards (Page Up and Page Down),
// there only for a game of more cards than one page holds.
class RecallCardsEarlier final : public Control {
public:
    RecallCardsEarlier() : Control("RecallCardsEarlier") {}
    Box bbox() const override { return {x, y, x + kCardsPageWidth, y + kCardsPageHeight}; }
    void on_touch() override;
    void on_draw(DrawList& draw) override;
    void describe(AccessSheet& sheet) const override;
};

class RecallCardsLater final : public Control {
public:
    RecallCardsLater() : Control("RecallCardsLater") {}
    Box bbox() const override { return {x, y, x + kCardsPageWidth, y + kCardsPageHeight}; }
    void on_touch() override;
    void on_draw(DrawList& draw) override;
    void describe(AccessSheet& sheet) const override;
};

class RecallBack final : public Control {
public:
    RecallBack();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
