// The game's screens. A screen is asked for by its id, so a name that is no
// screen cannot be written, and the factory's switch over them is checked by
// the compiler to miss none.
#pragma once

#include <optional>
#include <string_view>

namespace ardessa {

enum class RoomId { GameStart, StatsRoom, HelpRoom, ClassicRoom, RecallRoom, OddsRoom, MultiCardRoom, NumbersRoom };

inline constexpr RoomId kAllRooms[] = {RoomId::GameStart,  RoomId::StatsRoom, RoomId::HelpRoom,
                                       RoomId::ClassicRoom, RoomId::RecallRoom, RoomId::OddsRoom,
                                       RoomId::MultiCardRoom, RoomId::NumbersRoom};

// The screen's name, as dumps and scripts spell it.
constexpr std::string_view room_name(RoomId id) {
    switch (id) {
        case RoomId::GameStart: return "GameStart";
        case RoomId::StatsRoom: return "StatsRoom";
        case RoomId::HelpRoom: return "HelpRoom";
        case RoomId::ClassicRoom: return "ClassicRoom";
        case RoomId::RecallRoom: return "RecallRoom";
        case RoomId::OddsRoom: return "OddsRoom";
        case RoomId::MultiCardRoom: return "MultiCardRoom";
        case RoomId::NumbersRoom: return "NumbersRoom";
    }
    return "";
}

// The screen of that name; none for a name that is no screen.
constexpr std::optional<RoomId> room_named(std::string_view name) {
    for (const RoomId id : kAllRooms)
        if (room_name(id) == name) return id;
    return std::nullopt;
}

}  // namespace ardessa
