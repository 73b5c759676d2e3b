#include "app/game_turn.hpp"

#include "screens/game/auto_play.hpp"
#include "screens/rooms.hpp"

namespace ardessa {

GameTurn::GameTurn(Game& game, SpritesOf sprites_of) : loop_(game), sprites_of_(std::move(sprites_of)) {}

bool GameTurn::takes_touch(double x, double y) const {
    return loop_.game().room().touch_target_at(x, y) != nullptr;
}

std::vector<std::string> GameTurn::screen_sprites() const {
    return sprites_of_ ? sprites_of_(loop_.screen()) : std::vector<std::string>{};
}

AccessTree GameTurn::access() const {
    const Game& game = loop_.game();
    return game.room().access(&game.draw_list());
}

bool GameTurn::access_changed() {
    Game& game = loop_.game();
    return game.room().access_changed(&game.draw_list());
}

bool GameTurn::play_under_way() const { return ardessa::play_under_way(loop_.game()); }

GameTurn::SpritesOf GameTurn::default_sprites() { return room_sprites; }

}  // namespace ardessa
