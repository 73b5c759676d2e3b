// Wires a backend to the game from the command line.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.hpp"
#include "app/run_window.hpp"
#include "app/save_setup.hpp"
#include "assets/catalog.hpp"
#include "build_settings.hpp"
#include "driver/options.hpp"
#include "driver/script_driver.hpp"
#include "platform/command_line.hpp"
#include "platform/executable_file.hpp"
#include "platform/headless/headless.hpp"
#include "platform/log.hpp"
#include "platform/sdl/desktop_message_box.hpp"
#include "platform/sdl/motion_memory.hpp"
#include "platform/sdl/probe_memory.hpp"
#include "platform/sdl/renderer_probe.hpp"
#include "platform/sdl/sprite_store.hpp"
#include "platform/sdl/video_system.hpp"
#include "platform/sdl/window_memory.hpp"
#include "platform/sdl/window_speech.hpp"
#include "platform/standard_output.hpp"
#include "platform/standard_streams.hpp"
#include "platform/termination.hpp"
#include "platform/utf8_path.hpp"
#include "records/record_text.hpp"
#include "screens/rooms.hpp"

namespace fs = std::filesystem;
using namespace ardessa;

namespace {

std::string find_assets(const Options& o, const char* argv0) {
    if (o.assets_dir) return *o.assets_dir;
    if (const char* env = std::getenv("ARDESSA_ASSETS")) return env;
    const fs::path exe = executable_file();
    const fs::path base = exe.empty() ? fs::path(argv0).parent_path() : exe.parent_path();
    std::error_code ec;
    for (const fs::path& p : {base / "assets", base / "../share/ardessa/assets", fs::path(ARDESSA_INSTALL_ASSETS)})
        if (fs::is_directory(p, ec)) return utf8_of_path(p.lexically_normal());
    return utf8_of_path(base / "assets");
}

// Exit status of a copy that finds its data folder held by another.
constexpr int kExitFolderTaken = 75;
// Exit status of --history when the record of games cannot be read.
constexpr int kExitNoRecord = 66;
// Exit status of a command whose output could not be written.
constexpr int kExitOutputFailed = 74;

// `status`, or kExitOutputFailed (said) when what was printed on standard
// output did not all reach it: the last use of standard output.
int with_output_written(int status, const char* what) {
    return finish_standard_output("ardessa", what) || status != 0 ? status : kExitOutputFailed;
}

// The data folder: the one asked for, else the per-user one (which asking
// for creates, so it is asked for only when needed).
std::string data_dir_of(const Options& o) { return o.data_dir ? *o.data_dir : user_data_dir(); }

// Opens the script to run; nullptr (with a message) when it cannot be read.
std::unique_ptr<std::istream> open_script(const std::string& path) {
    const fs::path file = path_of_utf8(path);
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (ec) {
        std::cerr << "ardessa: cannot open script " << path << ": " << ec.message() << "\n";
        return nullptr;
    }
    if (fs::is_directory(st)) {
        std::cerr << "ardessa: cannot open script " << path << ": it is a folder\n";
        return nullptr;
    }
    auto in = std::make_unique<std::ifstream>(file);
    if (!*in) {
        std::cerr << "ardessa: cannot open script " << path << ": " << std::strerror(errno) << "\n";
        return nullptr;
    }
    return in;
}

int run_headless(const Options& o, const std::string& assets, Storage& storage, LineLog& history, TextFile* cards) {
    HeadlessAudio audio;
    HeadlessLinks links;
    const std::string platform = o.platform.value_or("linux");
    HeadlessApp app(platform_can_end(platform));
    Services services{audio, storage, links, app, platform, &history, system_time};
    services.cards = cards;
    const std::unique_ptr<Game> game = make_game(services, game_setup(o));

    ScriptContext ctx{*game, audio, links, app, [&](const DrawList& list, const std::string& path) {
                          return render_png(list, art_list(), assets, path);
                      }};
    ctx.stop_requested = [] { return termination_signal() != 0; };
    if (!o.script || *o.script == "-") return run_script(std::cin, ctx, std::cout, std::cerr);
    const auto in = open_script(*o.script);
    if (!in) return kScriptBadCommand;
    return run_script(*in, ctx, std::cout, std::cerr);
}

// The recall, read without taking the folder (the game may be running).
// An absent record is an empty history; one that cannot be read is an error.
int print_history(const std::string& dir) {
    if (dir.empty()) return 0;
    SaveWriter reader(SaveWriter::Mode::Inline);
    const FileLineLog log(path_of_utf8(dir) / kHistoryFile, reader, kHistoryGames, false);
    if (!log.readable()) return kExitNoRecord;
    std::size_t damaged = 0;
    for (const std::string& line : log.lines()) {
        if (const auto r = parse_record(line))
            std::cout << record_json(*r) << "\n";
        else
            ++damaged;
    }
    if (damaged > 0) log_error(std::to_string(damaged) + " damaged record(s) left out");
    return 0;
}

constexpr const char* kWindowUsage =
    "In the window:\n"
    "  --window WxH     open the window at W x H screen points, centred (default: as it was\n"
    "                   last closed, else 960x640; at least 480x320)\n"
    "  --fullscreen     start in full screen (F11 or Alt+Enter switch, Escape leaves it)\n"
    "  --renderer NAME  draw with 'software' (SDL's own), 'accelerated' (SDL's GL or other) or\n"
    "                   'auto' (the default: accelerated unless GL draws in software); also\n"
    "                   ARDESSA_RENDERER\n"
    "  --quit-after N   end after N frames have been presented (for timing start-up)\n"
    "  --speak          say what happens through the desktop's speech service\n"
    "                   (speech-dispatcher); --no-speak keeps silent (the window\n"
    "                   remembers; F2 switches speech, F3 how much is said)\n";

// Takes `--window WxH` out of the arguments: it concerns the window alone.
bool take_window_size(std::vector<std::string>& args, std::optional<WindowSize>& size, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--window") continue;
        if (i + 1 >= args.size()) {
            error = "--window needs a size such as 1200x640";
            return false;
        }
        const std::string& v = args[i + 1];
        const auto x = v.find('x');
        int w = 0, h = 0;
        bool ok = x != std::string::npos;
        if (ok) {
            const char* mid = v.data() + x;
            const char* end = v.data() + v.size();
            const auto r1 = std::from_chars(v.data(), mid, w);
            const auto r2 = std::from_chars(mid + 1, end, h);
            ok = r1.ec == std::errc() && r1.ptr == mid && r2.ec == std::errc() && r2.ptr == end;
        }
        if (!ok || w < 1 || h < 1 || w > 16384 || h > 16384) {
            error = "--window needs a size such as 1200x640, not " + v;
            return false;
        }
        size = WindowSize{w, h};
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

// Takes `--quit-after N` out of the arguments: it concerns the window alone.
bool take_quit_after(std::vector<std::string>& args, long long& frames, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--quit-after") continue;
        const std::string v = i + 1 < args.size() ? args[i + 1] : std::string();
        const auto r = std::from_chars(v.data(), v.data() + v.size(), frames);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || frames < 1) {
            error = "--quit-after needs a number of frames of at least 1" + (v.empty() ? "" : ", not " + v);
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

// Takes `--fullscreen` out of the arguments.
void take_fullscreen(std::vector<std::string>& args, bool& fullscreen) {
    fullscreen = std::erase(args, std::string("--fullscreen")) > 0;
}

// Takes `--speak` and `--no-speak` out of the arguments: the last one says.
void take_speak(std::vector<std::string>& args, std::optional<bool>& speak) {
    std::erase_if(args, [&](const std::string& a) {
        if (a != "--speak" && a != "--no-speak") return false;
        speak = a == "--speak";
        return true;
    });
}

// Takes `--renderer NAME` out of the arguments; without it, ARDESSA_RENDERER
// says (a name it does not know is logged and ignored).
bool take_renderer(std::vector<std::string>& args, RendererChoice& choice, std::string& error) {
    if (const char* env = std::getenv("ARDESSA_RENDERER"); env && *env) {
        if (const auto c = parse_renderer_choice(env))
            choice = *c;
        else
            log_error(std::string("ARDESSA_RENDERER=") + env +
                      " is none of auto, software and accelerated; it is ignored");
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--renderer") continue;
        const std::string v = i + 1 < args.size() ? args[i + 1] : std::string();
        const auto c = parse_renderer_choice(v);
        if (!c) {
            error = "--renderer needs auto, software or accelerated" + (v.empty() ? "" : ", not " + v);
            return false;
        }
        choice = *c;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    use_standard_streams();
    // The window's check of the GL renderer, run in a process of its own.
    if (argc == 2 && std::string_view(argv[1]) == kProbeArgument) return run_renderer_probe();
    std::string error;
    std::vector<std::string> args = command_line_arguments(argc, argv);
    WindowOptions window;
    take_fullscreen(args, window.fullscreen);
    take_speak(args, window.speak);
    if (!take_window_size(args, window.size, error) || !take_quit_after(args, window.quit_after, error) ||
        !take_renderer(args, window.renderer, error)) {
        std::cerr << "ardessa: " << error << "\n" << usage_text() << kWindowUsage;
        return 2;
    }
    auto options = parse_options(args, error);
    if (!options) {
        std::cerr << "ardessa: " << error << "\n" << usage_text() << kWindowUsage;
        return 2;
    }
    if (options->help) {
        std::cout << usage_text() << kWindowUsage;
        return with_output_written(0, "the usage");
    }
    if (options->version) {
        std::cout << "ardessa " << settings::kVersion << "\n";
        return with_output_written(0, "the version");
    }
    if (options->history) return with_output_written(print_history(data_dir_of(*options)), "the history");
    const std::string assets = find_assets(*options, argv[0]);
    const bool headless = options->headless || options->script;
    install_termination_handlers();

    // The window's first frame is the first room's, and the longest of its
    // images to make is the background: its file is read while the video
    // system starts.
    std::optional<ImageReadAhead> background;
    if (!headless)
        if (const SpriteInfo* info = find_sprite(room_background(GameSetup{}.first_room)))
            background.emplace(art_list(), assets, *info);

    // With no display the data folder is not touched at all.
    VideoSystem video;
    if (std::string why; !headless && !video.start(why)) {
        log_error("cannot open the window: " + why + ".");
        log_info(no_display_advice());
        return kExitNoDisplay;
    }

    // One copy of the game per data folder: a second one leaves it untouched.
    SaveSetup save(data_dir_of(*options));
    if (save.taken()) {
        const std::string message = "Ardessa is already open on this data folder (" +
                                    utf8_of_path(save.folder().path()) + "); this copy leaves without touching it.";
        std::cerr << "ardessa: " << message << "\n";
        background.reset();  // the box is a forked process: no thread reading beside it
        if (!headless) show_message_box("Ardessa is already open", message);
        if (const int sig = termination_signal()) return 128 + sig;
        return kExitFolderTaken;
    }
    // Told once at start, in the window too: nothing of this launch is kept.
    std::optional<DesktopMessageBox> not_saving;
    if (const std::string why = save.why_not_saving(); !why.empty() && !headless) {
        if (background) background->finish();  // as above: the box is forked
        not_saving.emplace("Ardessa cannot save this time",
                           "Your progress will not be kept this time: " + why + ". You can play on all the same.");
    }
    if (!save.folder().path().empty()) {
        window.place_file = save.folder().path() / WindowMemory::kFileName;
        window.probe_file = save.folder().path() / ProbeMemory::kFileName;
        window.motion_file = save.folder().path() / MotionMemory::kFileName;
        window.speech_file = save.folder().path() / WindowSpeech::kFileName;
    }
    if (save.folder().state() == DataFolder::State::Ours) window.writer = &save.writer();
    if (background) window.background = &*background;
    window.cards = save.cards();
    int status = headless ? run_headless(*options, assets, save.storage(), save.history(), save.cards())
                          : run_window(*options, assets, save.storage(), &save.history(), window);
    // The script's dumps are what a headless run gives: written, or said not to be.
    if (headless) status = with_output_written(status, "the script's dumps");
    save.finish();
    if (const int sig = termination_signal()) return 128 + sig;
    return status;
}
