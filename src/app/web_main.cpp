// The browser's composition root: the save folder the page has mounted on
// IndexedDB, Web Audio, the page's links, a Game on the title screen, and
// the page's loop around its turn. The page passes its address's options
// (seed, clock) as arguments; the platform is "web", which has no store and
// cannot close itself.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/game_turn.hpp"
#include "app/save_setup.hpp"
#include "driver/options.hpp"
#include "platform/log.hpp"
#include "platform/web/page_loop.hpp"
#include "platform/web/persisting_file_system.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_front_end.hpp"
#include "platform/web/web_links.hpp"

using namespace ardessa;

namespace {

// Where the page mounts the browser's storage unless told otherwise.
constexpr const char* kSaveFolder = "/ardessa";

// The game, for the page's calls from outside the loop.
Game* g_game = nullptr;

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        log_error("the page's options: " + error + "; playing without them");
    }
    const Options o = options.value_or(Options{});

    // The page lives as long as the game: these are never destroyed.
    static PersistingFileSystem files;
    static SaveSetup save(o.data_dir.value_or(kSaveFolder), SaveWriter::Mode::Inline, files);
    static WebAudio audio;
    static WebLinks links;
    static const std::string platform = o.platform.value_or("web");
    static WebAppControl app(platform);
    static Services services{audio, save.storage(), links, app, platform, &save.history(), system_time};
    static const std::unique_ptr<Game> game = make_game(services, game_setup(o));
    static GameTurn turn(*game);
    g_game = game.get();

    static WebFrontEnd front;
    front.set_audio(&audio);
    static PageLoop loop(turn, front);
    loop.start();
    front.run([] { loop.iterate(); });
    return 0;
}

// The page's wish for less motion changed (prefers-reduced-motion).
extern "C" EMSCRIPTEN_KEEPALIVE void ardessa_web_motion(int reduced) {
    if (g_game) g_game->set_reduced_motion(reduced != 0);
}
