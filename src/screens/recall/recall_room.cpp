#include "screens/recall/recall_room.hpp"

#include "screens/nav_buttons.hpp"
#include "screens/recall/controller_recall.hpp"
#include "screens/recall/recall_buttons.hpp"

namespace ardessa {

void populate_recall_room(Room& room) {
    room.create<ControllerRecall>(0, 0);
    room.create<RecallBack>(30, 592);
    room.create<RecallPrevious>(620, 592);
    room.create<RecallNext>(780, 592);
    room.create<NumbersButton>(290, 592);
    // The page buttons, while the game on view has them.
    room.set_key_controls({{Key::PageUp, "RecallCardsEarlier"}, {Key::PageDown, "RecallCardsLater"}});
}

}  // namespace ardessa
