// The celebration of a win, over the whole game screen: it watches the game
// and begins on the frame a win is settled, in proportion to the win (see
// celebration_tier). It ends by itself, and at once when the settled game is
// left behind: START, a re-bet, Erase or Quick Pick (which take the
// end-of-draw decoration away), or leaving the screen. It takes no touches
// and changes nothing: every control beneath it works as before.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/game_object.hpp"
#include "screens/game/celebration_show.hpp"

namespace ardessa {

inline constexpr std::string_view kCelebrationName = "Celebration";

// Where the show of the game just settled stands: the paid row's band and
// the numbers hit, as the screen shows them.
struct ShowPlaces {
    std::optional<Box> band;
    const char* band_sprite = "PaidRowShine";  // the shine round the band, placed at its corner
    std::vector<int> hits;                     // smallest first
};
using ShowPlacesOf = ShowPlaces (*)(const GameState& s);

// The classic screen's: the paytable's paid row and the board's hit tiles.
ShowPlaces board_show_places(const GameState& s);

class Celebration final : public GameObject {
public:
    explicit Celebration(ShowPlacesOf places = board_show_places);
    void on_create() override;
    void on_step() override;
    void on_draw(DrawList& draw) override;

    // The show on view; None while there is none.
    CelebrationTier tier() const { return show_.tier; }
    // Frames since the show on view began.
    int age() const { return age_; }
    const CelebrationShow& show() const { return show_; }

private:
    void begin();
    void end();

    ShowPlacesOf places_;
    CelebrationShow show_;
    int age_ = 0;
    int was_picking_ = 0;
};

}  // namespace ardessa
