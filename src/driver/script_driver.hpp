// The script driver: runs the real game from a text script of touches, keys
// and frame counts, and prints what it shows as JSON lines.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "game/game.hpp"
#include "platform/headless/headless.hpp"

namespace ardessa {

struct ScriptContext {
    Game& game;
    HeadlessAudio& audio;
    HeadlessLinks& links;
    HeadlessApp& app;
    // Writes the last frame as a PNG; false on failure.
    std::function<bool(const DrawList&, const std::string& path)> screenshot;
    // Asked between frames: true ends the script (the app is being ended).
    std::function<bool()> stop_requested = {};
    // How many sounds and URLs earlier dumps have reported.
    std::size_t sounds_reported = 0;
    std::size_t urls_reported = 0;
};

// Exit statuses.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptBadCommand = 2;  // unknown command, bad argument or no such object
inline constexpr int kScriptUntilFailed = 3;
inline constexpr int kScriptScreenshotFailed = 4;

// The most games a script plays before it waits for the disk to hold them
// (the record keeps 200).
inline constexpr double kScriptGamesAhead = 16;

// Runs the script to its end or to `quit`; returns the exit status.
int run_script(std::istream& script, ScriptContext& ctx, std::ostream& out, std::ostream& err);

// One line of JSON describing the game after the last frame. Sounds, URLs,
// what was said and the buzzes are those since the previous dump; `access`
// is what the screen offers (see access_json).
std::string dump_json(ScriptContext& ctx);

}  // namespace ardessa
