// The game's turn as the front ends take it: the loop turn, the picture,
// and the names and art of the screens, which the front ends do not know.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/game_loop.hpp"
#include "platform/runtime/driven_game.hpp"

namespace ardessa {

class GameTurn final : public DrivenGame {
public:
    // The images each screen may draw; by default the game's own screens'.
    using SpritesOf = std::function<std::vector<std::string>(RoomId)>;

    explicit GameTurn(Game& game, SpritesOf sprites_of = default_sprites());

    LoopTurn turn(FrameInput& input, int due) override { return loop_.turn(input, due); }
    const DrawList& picture() const override { return loop_.game().draw_list(); }
    bool ended() const override { return loop_.game().ended(); }
    bool takes_touch(double x, double y) const override;
    std::string_view screen_name() const override { return room_name(loop_.screen()); }
    bool on_title_screen() const override { return loop_.screen() == RoomId::GameStart; }
    std::vector<std::string> screen_sprites() const override;
    AccessTree access() const override;
    bool access_changed() override;
    std::vector<Announcement> take_announcements() override { return loop_.game().take_announcements(); }
    std::vector<int> take_vibrations() override { return loop_.game().take_vibrations(); }
    bool play_under_way() const override;

    Game& game() { return loop_.game(); }

    static SpritesOf default_sprites();

private:
    GameLoop loop_;
    SpritesOf sprites_of_;
};

}  // namespace ardessa
