// The recall screen's controller: the recorded games, newest first, one on
// view at a time as the board and the draw showed it, with what it staked,
// paid and left; the cards of a game of many a page at a time. The Back key
// returns to the statistics screen.
#pragma once

#include <array>
#include <vector>

#include "game/game_object.hpp"
#include "play/game_record.hpp"

namespace ardessa {

class ControllerRecall final : public GameObject {
public:
    ControllerRecall() : GameObject("ControllerRecall") {}
    void on_create() override;
    void on_draw(DrawList& draw) override;
    bool wants_back() const override { return true; }
    void on_back() override;

    // The games, newest first, and which one is on view (0: the newest).
    const std::vector<GameRecord>& games() const { return games_; }
    int shown() const { return shown_; }
    bool has_older() const { return shown_ + 1 < static_cast<int>(games_.size()); }
    bool has_newer() const { return shown_ > 0; }
    void show_older();
    void show_newer();

    // The cards of the game on view, a page at a time: as many as a tile
    // has corners for their marks. A game of more has the page buttons.
    static constexpr int kCardsPerPage = 4;
    int card_pages() const;
    int card_page() const { return card_page_; }
    bool has_earlier_cards() const { return card_page_ > 0; }
    bool has_later_cards() const { return card_page_ + 1 < card_pages(); }
    void show_earlier_cards();
    void show_later_cards();

private:
    // A game of several cards: each card's marks on the board and its figures.
    void draw_cards(DrawList& draw, const GameRecord& r, const std::array<int, kNumbers + 1>& state);
    // The page buttons there while the game on view has more than one page.
    void sync_page_buttons();

    std::vector<GameRecord> games_;
    int shown_ = 0;
    int card_page_ = 0;
};

}  // namespace ardessa
