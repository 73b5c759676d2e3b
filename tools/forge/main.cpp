// The asset forge: draws every sprite of the catalogue, synthesises every sound
// and the music, copies the fonts and makes the app icons.
//
//   ardessa_forge --out <assets folder> --fonts <folder holding the DejaVu fonts>
//
// The art is lettered in the font files of --fonts, which must be there. The
// files written are those of forge_outputs(). The output is the same on every
// run: no clock, no unseeded randomness.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/catalog.hpp"
#include "fonts.hpp"
#include "outputs.hpp"
#include "sprites.hpp"
#include "synth.hpp"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "ardessa_forge: error: %s\n", message.c_str());
    return 1;
}

bool make_dir(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create folder " + dir.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

// The effects as the catalogue names them.
forge::Buffer effect(std::string_view name, bool& known) {
    known = true;
    if (name == "MenuSelect") return forge::make_menu_select();
    if (name == "Ding") return forge::make_ding();
    if (name == "Dong") return forge::make_dong();
    if (name == "Win") return forge::make_win();
    if (name == "WinJackpot") return forge::make_win_jackpot();
    if (name == "Lose") return forge::make_lose();
    known = false;
    return {};
}

bool forge_sounds(const fs::path& out, std::string& error) {
    for (const auto& s : ardessa::all_sounds()) {
        fs::path file = out / fs::path(std::string(s.file));
        if (!make_dir(file.parent_path(), error)) return false;
        if (s.music) {
            if (!forge::write_ogg(file, forge::make_music(), error)) return false;
            continue;
        }
        bool known = false;
        forge::Buffer b = effect(s.name, known);
        if (!known) {
            error = "no recipe for sound " + std::string(s.name);
            return false;
        }
        if (!forge::write_wav(file, b, error)) return false;
    }
    return true;
}

// Draws every sprite on `workers` threads, each taking the next undone sprite.
bool forge_sprites(const fs::path& out, unsigned workers, std::string& error) {
    const auto sprites = ardessa::all_sprites();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex error_lock;
    auto work = [&] {
        std::string e;
        while (!failed) {
            const std::size_t i = next++;
            if (i >= sprites.size()) break;
            if (!forge::forge_sprite(sprites[i], out / ardessa::sprite_file(sprites[i].name), e)) {
                std::lock_guard<std::mutex> hold(error_lock);
                if (!failed.exchange(true)) error = e;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < workers; ++k) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return !failed;
}

// The game's fonts, as the catalogue names them, from the --fonts folder.
bool copy_fonts(const fs::path& from, const fs::path& out, std::string& error) {
    for (const auto& name : forge::font_files()) {
        const fs::path source = from / fs::path(name).filename(), target = out / name;
        if (!make_dir(target.parent_path(), error)) return false;
        std::error_code ec;
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy font " + source.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Every output there: a recipe that forgot a file would leave the build
// remaking it on every run.
bool check_outputs(const fs::path& out, std::string& error) {
    for (const auto& name : forge::forge_outputs()) {
        std::error_code ec;
        if (!fs::is_regular_file(out / name, ec)) {
            error = "did not write " + (out / name).string();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, fonts;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if ((a == "--out" || a == "--fonts") && i + 1 < argc) {
            (a == "--out" ? out : fonts) = argv[++i];
        } else {
            return fail("usage: ardessa_forge --out <assets folder> --fonts <DejaVu font folder>");
        }
    }
    if (out.empty() || fonts.empty())
        return fail("usage: ardessa_forge --out <assets folder> --fonts <DejaVu font folder>");

    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!forge::load_fonts(fonts, error)) return fail(error);
    struct FontsHeld {
        ~FontsHeld() { forge::release_fonts(); }
    } fonts_held;
    if (!make_dir(out / "sprites", error) || !make_dir(out / "icons", error)) return fail(error);
    if (!copy_fonts(fonts, out, error)) return fail(error);

    // The music is the slow part: it runs beside the drawing.
    std::string sound_error;
    bool sounds_ok = false;
    std::thread sound_thread([&] { sounds_ok = forge_sounds(out, sound_error); });

    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 6u) - 1;
    const bool sprites_ok = forge_sprites(out, workers, error);

    bool icons_ok = sprites_ok;
    for (int size : forge::icon_sizes()) {
        if (!icons_ok) break;
        if (!forge::forge_icon(size, out / forge::icon_file(size), error)) {
            icons_ok = false;
            break;
        }
    }
    if (icons_ok)
        icons_ok = forge::forge_icon(forge::kMaskableIconSize, out / forge::maskable_icon_file(), error, true);
    sound_thread.join();

    if (!sprites_ok || !icons_ok) return fail(error);
    if (!sounds_ok) return fail(sound_error);
    if (!check_outputs(out, error)) return fail(error);

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("ardessa_forge: %zu sprites, %zu sounds, %zu icons, fonts -> %s (%.1f s)\n",
                ardessa::all_sprites().size(), ardessa::all_sounds().size(), forge::icon_sizes().size(),
                out.string().c_str(), secs);
    return 0;
}
