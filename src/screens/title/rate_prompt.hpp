// The one-time prompt to rate the game: a dialog that freezes the title
// screen behind it, and its YES and NO answers.
#pragma once

#include <string_view>

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"
#include "platform/runtime/room.hpp"

namespace ardessa {

// Create the rate prompt on the title screen (unless one exists already).
void open_rate_prompt(Room& room);

// This game's store page on the running platform; empty where there is none.
std::string_view rate_page(std::string_view platform);

class MessageBox2 final : public GameObject {
public:
    MessageBox2();
    // Freezes everything else, then places its two answers, which stay live.
    void on_create() override;
    void on_draw(DrawList& draw) override;
};

// YES and NO close the prompt the same way; only YES opens the store page.
// The first answer wins: the other button is gone before any later touch of
// the same frame is handled, and the screen behind wakes only after this
// frame's touches, so none of them reaches a control behind the dialog.
class AnswerButton : public Control {
public:
    AnswerButton(std::string name, std::string_view label, std::string_view other);
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    void on_step() override;
    void on_draw(DrawList& draw) override;
    bool takes_touches() const override { return !answered_; }

protected:
    virtual void answer() {}

private:
    std::string_view label_;
    std::string_view other_;
    bool answered_ = false;
};

class YesButton final : public AnswerButton {
public:
    YesButton();

protected:
    void answer() override;
};

class NoButton final : public AnswerButton {
public:
    NoButton();
};

}  // namespace ardessa
