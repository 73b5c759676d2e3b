#include "app/game_setup.hpp"

#include "screens/rooms.hpp"

namespace ardessa {

GameSetup game_setup(const Options& options) {
    GameSetup setup;
    setup.seed = options.seed;
    setup.clock = options.clock;
    setup.reduced_motion = options.reduced_motion.value_or(false);
    return setup;
}

std::unique_ptr<Game> make_game(Services& services, GameSetup setup) {
    auto game = std::make_unique<Game>(services, setup.rooms ? std::move(setup.rooms) : Game::RoomFactory(make_room),
                                       setup.seed, setup.clock);
    game->set_reduced_motion(setup.reduced_motion);
    game->start(setup.first_room);
    return game;
}

}  // namespace ardessa
