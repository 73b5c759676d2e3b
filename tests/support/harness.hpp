// Runs the real game on the headless backend for a test: a fresh save folder,
// a fixed seed, frames stepped by hand, touches by object name or point.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "platform/headless/headless.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/line_log.hpp"
#include "platform/storage/own_file.hpp"

namespace ardessa::test {

// A temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// How long a program a test runs may take before it is taken for hung (far
// past what any takes on a loaded machine, under the sanitizers too).
inline constexpr int kCommandLimit = 600;
// `command` for the shell, run under `timeout -k`: after `seconds` it is
// ended (its process group with it), so that a hung program fails its test
// with status 124 or 137 instead of stalling the suite.
std::string bounded(const std::string& command, int seconds = kCommandLimit);
// Whether a status is that of a command `bounded` ended.
inline bool timed_out(int status) { return status == 124 || status == 137; }

// Whether the system makes symbolic links (std::filesystem makes none on Windows).
#ifdef _WIN32
inline constexpr bool kSymbolicLinks = false;
#else
inline constexpr bool kSymbolicLinks = true;
#endif

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& text);

struct HarnessOptions {
    std::uint64_t seed = 1;
    std::string platform = "linux";
    RoomId first_room = RoomId::GameStart;
    // Text of savedata.ini before launch; nullopt for no file.
    std::optional<std::string> save_text;
    // Runs on the save folder before the first launch (to put a link there, say).
    std::function<void(const std::filesystem::path& dir)> prepare;
    // The file calls the saves make (a FaultyFileSystem to make them fail).
    FileSystem* files = nullptr;
    // When given, the launch has no fixed seed (`seed` is not used): it
    // seeds from this, as a real launch does from the system's random source.
    std::function<bool(std::span<std::uint8_t> out, std::string* why)> entropy;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    // Launch again on the same save folder (a restart of the app).
    void restart();

    void frames(int n = 1);
    // Called after every frame once set: frames(n) then runs its frames one
    // turn at a time.
    std::function<void()> after_frame;
    // Queue a touch at the centre of the named object (fails the test if absent).
    void touch(const std::string& name);
    void touch(double x, double y);
    void back();
    // A key going down in the next frame; the app sent away and back before it.
    void key(Key k);
    // The page's focus moving to a control (empty: away), as the mirror says it.
    void focus(const std::string& id);
    void away();
    // Run frames until the room has that name, at most `max`; false if not reached.
    bool run_until_room(const std::string& room, int max = 10);

    Game& game() { return *game_; }
    GameState& state() { return game_->state(); }
    Room& room() { return game_->room(); }
    Object* find(const std::string& name) { return game_->room().find(name); }
    const std::vector<DrawCommand>& draw() const { return game_->draw_list().commands(); }

    // Sounds started since the last call (music included).
    std::vector<std::string> take_sounds();
    std::vector<std::string> take_urls();
    bool music_playing() const { return audio_.is_playing("BackgroundMusic1"); }
    bool end_requested() const { return app_->end_requested; }

    std::filesystem::path save_path() const { return dir_.path() / "savedata.ini"; }
    // The multi-card screen's cards beside the save.
    std::filesystem::path cards_path() const { return dir_.path() / "cards.ini"; }
    // The file's text once every save handed over so far is written.
    std::string save_text() const;
    // The value stored in the file now (as a fresh load would see it).
    double stored(const std::string& section, const std::string& key) const;
    bool stored_has(const std::string& section, const std::string& key) const;

    // Go from the title screen to the game screen, or to the four cards, the
    // way a player does.
    void enter_game();
    void enter_cards();
    // Walk from the title screen to `room` by its buttons.
    void walk_to(const std::string& room);

    HeadlessAudio& audio() { return audio_; }
    IniStorage& storage() { return *storage_; }
    FileLineLog& history() { return *history_; }
    // The time the harness's clock always reads (seconds since 1970 UTC).
    static constexpr std::int64_t kClock = 1798070000;

private:
    void enter_by(const std::string& button, const std::string& room_name);
    void launch();

    HarnessOptions options_;
    TempDir dir_;
    HeadlessAudio audio_;
    HeadlessLinks links_;
    std::unique_ptr<HeadlessApp> app_;
    // Saves go through a writer thread, as in the game; reads of the file
    // wait for it first.
    std::unique_ptr<SaveWriter> writer_;
    std::unique_ptr<IniStorage> storage_;
    std::unique_ptr<FileLineLog> history_;
    std::unique_ptr<OwnFile> cards_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Game> game_;
    FrameInput queued_;
    std::size_t sounds_taken_ = 0;
    std::size_t urls_taken_ = 0;
};

}  // namespace ardessa::test
