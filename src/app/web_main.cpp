// The browser's composition root: the save folder the page has mounted on
// IndexedDB, Web Audio, the page's links, a Game on the title screen, and
// the page's loop. The page passes its address's options (seed, clock) as
// arguments; the platform is "web", which has no store and cannot close
// itself.
#include <string>
#include <vector>

#include "app/save_setup.hpp"
#include "driver/options.hpp"
#include "game/game.hpp"
#include "game/game_loop.hpp"
#include "game/record_clock.hpp"
#include "platform/log.hpp"
#include "platform/web/page.hpp"
#include "platform/web/persisting_file_system.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_front_end.hpp"
#include "platform/web/web_links.hpp"
#include "screens/rooms.hpp"

using namespace ardessa;

namespace {

// Where the page mounts the browser's storage unless told otherwise.
constexpr const char* kSaveFolder = "/ardessa";

// The page's loop, one turn of the game's loop per animation frame: a
// screen being entered gets its images, and the frame is shown once its
// images have come (the last one stays on view meanwhile, but not for long:
// kMaxWait frames).
class WebGame {
public:
    WebGame(Game& game, WebFrontEnd& front) : loop_(game), front_(front) {}

    void start() { entered(); }

    void iterate() {
        const DrawList& frame = loop_.game().draw_list();
        // Nothing runs before the first frame is on view, as in the window.
        if (!shown_first_) {
            if (!front_.ready(frame)) return;
            front_.present(frame);
            shown_first_ = true;
            return;
        }
        const LoopTurn turn = loop_.turn(front_.input(), front_.frames_due());
        if (turn.entered) {
            entered();
            waited_ = 0;
        }
        if (turn.frames == 0 && !front_.redraw_wanted()) return;
        if (!front_.ready(frame) && waited_ < kMaxWait) {
            waited_ += turn.frames;
            return;
        }
        waited_ = kMaxWait;  // drawn once: images coming later are drawn as they come
        front_.present(frame);
    }

private:
    void entered() {
        front_.use_sprites(room_sprites(loop_.screen()), loop_.game().draw_list());
        page::screen_changed(room_name(loop_.screen()), loop_.screen() == RoomId::GameStart);
    }

    static constexpr int kMaxWait = 30;
    GameLoop loop_;
    WebFrontEnd& front_;
    bool shown_first_ = false;
    int waited_ = kMaxWait;
};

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
    static const Game* running = nullptr;
    static Services services{
        audio, save.storage(), links, app, platform, &save.history(), record_clock(o.clock, &running)};
    static Game game(services, make_room, o.seed);
    running = &game;
    game.start(RoomId::GameStart);

    static WebFrontEnd front;
    front.set_audio(&audio);
    static WebGame loop(game, front);
    loop.start();
    front.run([] { loop.iterate(); });
    return 0;
}
