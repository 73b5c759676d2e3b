// The navigation buttons: each gives the touch feedback, then leads to its
// screen. None is ever disabled.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class Play final : public Control {
public:
    Play();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class Go final : public Control {
public:
    Go();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class Info final : public Control {
public:
    Info();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class Return final : public Control {
public:
    Return();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

// From the help screen to the odds, and back.
class OddsButton final : public Control {
public:
    OddsButton();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class OddsBack final : public Control {
public:
    OddsBack();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

// From the recall to the view of the numbers drawn, and back.
class NumbersButton final : public Control {
public:
    NumbersButton();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class NumbersBack final : public Control {
public:
    NumbersBack();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

// Clears the last game's bet, win, hits and lock on the way home.
class HomeButton final : public Control {
public:
    HomeButton();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
