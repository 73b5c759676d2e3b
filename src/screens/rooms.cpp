#include "screens/rooms.hpp"

#include "screens/card_looks.hpp"
#include "screens/game/game_room.hpp"
#include "screens/help/help_room.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/multi/multi_card_room.hpp"
#include "screens/numbers/numbers_room.hpp"
#include "screens/odds/odds_room.hpp"
#include "screens/recall/recall_room.hpp"
#include "screens/stats/stats_room.hpp"
#include "screens/title/title_room.hpp"

namespace ardessa {
namespace {

const char* background_of(RoomId id) {
    switch (id) {
        case RoomId::GameStart: return "BgTitle";
        case RoomId::StatsRoom: return "BgStats";
        case RoomId::HelpRoom: return "BgHelp";
        case RoomId::ClassicRoom: return "BgGame";
        case RoomId::RecallRoom: return "BgRecall";
        case RoomId::OddsRoom: return "BgOdds";
        case RoomId::MultiCardRoom: return "BgMulti";
        case RoomId::NumbersRoom: return "BgNumbers";
    }
    return "";
}

// The controls, the tube's machine, the end-of-draw art and the show of a
// win that both game screens draw.
void add_game_screen(std::vector<std::string>& s) {
    s.insert(s.end(), {"HomeButton", "Music",   "Sound",     "BetOne",       "BetMax",  "StartRoll", "QuickPick",
                       "Erase",      "SpeedPick", "AutoPlay", "Auto5",       "Auto10",  "Auto25",    "Auto50",
                       "Machine",    "Crown",   "sAlien",    "OpenButtonLong", "HitGlow", "HitBurst", "TileShade",
                       "PaidRowShine", "WinRays", "WinBanner", "WinCoin",    "WinSpark", "WinBeam"});
}

// Each card's marks, on the board and on a small card.
void add_cards(std::vector<std::string>& s) {
    for (int i = 0; i < kMaxCards; ++i) {
        s.push_back(card_marker_sprite(i));
        s.push_back(card_dot_sprite(i));
    }
}

void add_board(std::vector<std::string>& s) {
    for (int k = 1; k <= 80; ++k) s.push_back("Normal" + std::to_string(k));
    for (int k = 1; k <= 80; ++k) s.push_back("Bs" + std::to_string(k));
}

// A screen's name for players, said as it comes on view.
const char* title_of(RoomId id) {
    switch (id) {
        case RoomId::GameStart: return "ARDESSA Video Keno";
        case RoomId::StatsRoom: return "Statistics";
        case RoomId::HelpRoom: return "Game help and rules";
        case RoomId::ClassicRoom: return "Keno game";
        case RoomId::RecallRoom: return "Game recall";
        case RoomId::OddsRoom: return "The odds";
        case RoomId::MultiCardRoom: return "Multi-card keno";
        case RoomId::NumbersRoom: return "The numbers drawn";
    }
    return "";
}

}  // namespace

std::unique_ptr<Room> make_room(Game& game, RoomId id) {
    auto room = std::make_unique<Room>(game, std::string(room_name(id)), background_of(id));
    room->set_title(title_of(id));
    switch (id) {
        case RoomId::GameStart:
            populate_title_room(*room);
            break;
        case RoomId::StatsRoom:
            populate_stats_room(*room);
            break;
        case RoomId::HelpRoom:
            populate_help_room(*room);
            break;
        case RoomId::ClassicRoom:
            populate_game_room(*room);
            break;
        case RoomId::RecallRoom:
            populate_recall_room(*room);
            break;
        case RoomId::OddsRoom:
            populate_odds_room(*room);
            break;
        case RoomId::MultiCardRoom:
            populate_multi_card_room(*room);
            break;
        case RoomId::NumbersRoom:
            populate_numbers_room(*room);
            break;
    }
    return room;
}

std::string room_background(RoomId id) { return background_of(id); }

std::vector<std::string> room_sprites(RoomId id) {
    std::vector<std::string> s = {background_of(id)};
    switch (id) {
        case RoomId::GameStart:
            s.insert(s.end(), {"Play", "Info", "Music", "Sound", "Website", "MessageBox2", "YesButton", "NoButton"});
            break;
        case RoomId::StatsRoom:
            s.insert(s.end(), {"Go", "Return", "De1", "De2", "De5", "De10", "De25", "De50", "De100", "MessageBox",
                               "RecallButton", "MultiCardButton"});
            break;
        case RoomId::HelpRoom:
            s.insert(s.end(), {"Return", "OddsButton"});
            break;
        case RoomId::NumbersRoom:
            s.push_back("RecallBack");
            break;
        case RoomId::OddsRoom:
            s.push_back("Return");
            for (int spots = 2; spots <= 10; ++spots) s.push_back("OddsSpots" + std::to_string(spots));
            break;
        case RoomId::RecallRoom:
            s.insert(s.end(), {"RecallBack", "RecallPrevious", "RecallNext", "NumbersButton", "Wheel"});
            add_cards(s);
            add_board(s);
            break;
        case RoomId::MultiCardRoom:
            add_game_screen(s);
            s.insert(s.end(), {"MultiCardBack", "PickAllButton", "CopyAllButton", "EraseAllButton", "CardShine"});
            for (int i = 0; i < kMultiCardCount; ++i) s.push_back(card_tab_name(i));
            add_cards(s);
            add_board(s);
            break;
        case RoomId::ClassicRoom:
            add_game_screen(s);
            s.insert(s.end(), {"BonusFlash", "BonusText", "Wheel"});
            add_board(s);
            break;
    }
    return s;
}

}  // namespace ardessa
