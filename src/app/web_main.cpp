// The browser's composition root: the save folder the page has mounted on
// IndexedDB, Web Audio, the page's links, a Game on the title screen, and
// the page's loop around its turn. The page passes its address's options
// (seed, clock) as arguments; the platform is "web", which has no store and
// cannot close itself.
//
// It starts in steps, each a task of its own in the page's event loop: the
// save, then the game, then the front end and the first screen's downloads,
// then the loop. A slow phone takes a while over each, and between them the
// page stays free to paint its loading bar and answer the player.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/game_turn.hpp"
#include "app/save_setup.hpp"
#include "assets/catalog.hpp"
#include "driver/options.hpp"
#include "platform/log.hpp"
#include "platform/web/page.hpp"
#include "platform/web/page_loop.hpp"
#include "platform/web/persisting_file_system.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_front_end.hpp"
#include "platform/web/web_links.hpp"

using namespace ardessa;

namespace {

// Where the page mounts the browser's storage unless told otherwise.
constexpr const char* kSaveFolder = "/ardessa";

// What the page runs on, made step by step; it lives as long as the page.
struct PageParts {
    explicit PageParts(Options o) : options(std::move(o)), platform(options.platform.value_or("web")), app(platform) {}

    Options options;
    std::string platform;
    PersistingFileSystem files;
    std::optional<SaveSetup> save;
    std::optional<WebAudio> audio;
    WebLinks links;
    WebAppControl app;
    std::optional<Services> services;
    std::unique_ptr<Game> game;
    std::optional<GameTurn> turn;
    std::optional<WebFrontEnd> front;
    std::optional<PageLoop> loop;
};

PageParts* g_page = nullptr;

// The next step, as a task of its own.
void then(void (*step)(void*)) { emscripten_async_call(step, nullptr, 0); }

void open_page(void*) {
    PageParts& p = *g_page;
    p.front.emplace(art_list());
    p.front->set_audio(&*p.audio);
    p.loop.emplace(*p.turn, *p.front);
    p.loop->start();
    p.front->run([] { g_page->loop->iterate(); });
}

void start_game(void*) {
    PageParts& p = *g_page;
    p.audio.emplace(art_list());
    p.services.emplace(
        Services{*p.audio, p.save->storage(), p.links, p.app, p.platform, &p.save->history(), system_time});
    p.services->cards = p.save->cards();
    p.game = make_game(*p.services, game_setup(p.options));
    p.game->set_telling(page::stored_telling());
    p.turn.emplace(*p.game);
    then(open_page);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        log_error("the page's options: " + error + "; playing without them");
    }
    g_page = new PageParts(options.value_or(Options{}));
    g_page->save.emplace(g_page->options.data_dir.value_or(kSaveFolder), SaveWriter::Mode::Inline, g_page->files);
    then(start_game);
    return 0;
}

// The player chose how much is said (0 every ball, 1 hits and results, 2
// results only), in the statistics screen's mirror.
extern "C" EMSCRIPTEN_KEEPALIVE void ardessa_web_telling(int telling) {
    if (g_page && g_page->game && telling >= 0 && telling < kTellings)
        g_page->game->set_telling(static_cast<Telling>(telling));
}

// The page's wish for less motion changed (prefers-reduced-motion).
extern "C" EMSCRIPTEN_KEEPALIVE void ardessa_web_motion(int reduced) {
    if (g_page && g_page->game) g_page->game->set_reduced_motion(reduced != 0);
}
