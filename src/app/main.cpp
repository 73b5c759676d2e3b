// Wires a backend to the game from the command line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "build_settings.hpp"
#include "driver/options.hpp"
#include "driver/script_driver.hpp"
#include "platform/headless/headless.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage/ini_storage.hpp"
#include "screens/rooms.hpp"

namespace fs = std::filesystem;
using namespace ardessa;

namespace {

std::string find_assets(const Options& o, const char* argv0) {
    if (o.assets_dir) return *o.assets_dir;
    if (const char* env = std::getenv("ARDESSA_ASSETS")) return env;
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    const fs::path base = ec ? fs::path(argv0).parent_path() : exe.parent_path();
    for (const fs::path& p : {base / "assets", base / "../share/ardessa/assets", fs::path(ARDESSA_INSTALL_ASSETS)})
        if (fs::is_directory(p, ec)) return p.lexically_normal().string();
    return (base / "assets").string();
}

int run_headless(const Options& o, const std::string& assets, const std::string& data_dir) {
    IniStorage storage(fs::path(data_dir) / "savedata.ini");
    HeadlessAudio audio;
    HeadlessLinks links;
    const std::string platform = o.platform.value_or("linux");
    HeadlessApp app(platform_can_end(platform));
    Services services{audio, storage, links, app, platform};
    Game game(services, make_room, o.seed);
    game.start(kGameStart);

    ScriptContext ctx{game, audio, links, app,
                      [&](const DrawList& list, const std::string& path) { return render_png(list, assets, path); }};
    if (!o.script) return run_script(std::cin, ctx, std::cout, std::cerr);
    if (*o.script == "-") return run_script(std::cin, ctx, std::cout, std::cerr);
    std::ifstream in(*o.script);
    if (!in) {
        std::cerr << "ardessa: cannot open script " << *o.script << "\n";
        return 2;
    }
    return run_script(in, ctx, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "ardessa: " << error << "\n" << usage_text();
        return 2;
    }
    if (options->help) {
        std::cout << usage_text();
        return 0;
    }
    if (options->version) {
        std::cout << "ardessa " << settings::kVersion << "\n";
        return 0;
    }
    const std::string assets = find_assets(*options, argv[0]);
    std::string data_dir = options->data_dir.value_or(user_data_dir());
    if (data_dir.empty()) {
        log_error("no folder for the save file; playing from the current folder");
        data_dir = ".";
    }
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (options->headless || options->script) return run_headless(*options, assets, data_dir);
    return run_window(*options, assets, data_dir);
}
