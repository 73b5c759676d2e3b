// The multi-card screen's cards kept between visits and launches
// (play/kept_cards), in the services' file of them: read on the screen's
// first visit of a launch, and written only when the cards or the bet
// change. A damaged or absurd file gives empty cards, says why in the log,
// and stays as it is until they change.
#pragma once

#include "game/game.hpp"
#include "state/kept_cards.hpp"

namespace ardessa {

// The cards kept (read from the file the first time in a launch).
const KeptCards& recall_kept_cards(Game& game);

// Keeps the cards and the bet the screen holds now, writing the file when
// they differ from what is kept.
void keep_cards(Game& game);

}  // namespace ardessa
