// The moments of the game that the benchmarks time, played by the real game
// on the headless backend: each screen at rest, and the busiest moments of
// the game screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "platform/headless/headless.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"

namespace ardessa::bench {

enum class Moment {
    TitleAtRest,
    StatsAtRest,
    HelpAtRest,
    RecallAtRest,   // the last game recalled
    GameAtRest,     // before a bet: only the bonus art moves
    GameAfterDraw,  // settled, the tube full, the crown up
    DrawFastest,    // a ten-spot draw at the fastest speed, START to settlement
    DrawFullTube,   // its last stretch, the tube filling up
    QuickPick,      // ten numbers placed one a frame
    OddsAtRest,     // the odds of ten spots
    NumbersAtRest,  // the numbers drawn in the last 200 games
};

const std::vector<Moment>& all_moments();
const char* moment_name(Moment m);

struct SessionOptions {
    // The save file on disk through the writer, as the game keeps it, or in
    // memory only: what the game costs without the disk.
    bool on_disk = true;
    SaveWriter::Mode writer = SaveWriter::Mode::Background;
    FileSystem* files = nullptr;  // the file calls the saves make; the real ones by default
};

// The real game of a returning player (fastest speed, $500) in a fresh save
// folder, seed fixed.
class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void frame() { game->run_frame({}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void touch(const char* name);
    void touch(double x, double y);
    // From the title screen to the game screen, a bet (BET MAX, or BET ONE)
    // and the numbers 1 to 10 marked: a ten-spot game ready to START.
    void ready_ten_spot(bool bet_max = true);
    // START, then frames until settlement; the frames it took.
    long long play();
    SaveWriter& writer() { return *writer_; }

    // Plays from the title screen to the start of the moment.
    void go_to(Moment m);
    // One frame of the moment, going on as it does: a draw or a quick pick
    // starts again once it has finished, a screen at rest stays at rest.
    void step(Moment m);

    std::unique_ptr<Game> game;

private:
    std::filesystem::path dir_;
    HeadlessAudio audio_;
    HeadlessLinks links_;
    HeadlessApp app_;
    MemoryLineLog history_;
    std::unique_ptr<SaveWriter> writer_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Services> services_;
};

// The draw lists of up to `frames` consecutive frames of the moment, and
// the room they are of.
struct Recording {
    RoomId room = RoomId::GameStart;
    std::vector<DrawList> lists;
};
Recording record(Moment m, int frames);

}  // namespace ardessa::bench
