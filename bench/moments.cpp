#include "moments.hpp"

#include <unistd.h>

#include <array>
#include <map>
#include <utility>

#include "app/game_setup.hpp"
#include "state/save_file.hpp"

namespace ardessa::bench {

const std::vector<Moment>& all_moments() {
    static const std::vector<Moment> all = {Moment::TitleAtRest,  Moment::StatsAtRest,  Moment::HelpAtRest,
                                            Moment::RecallAtRest, Moment::GameAtRest,   Moment::GameAfterDraw,
                                            Moment::DrawFastest,  Moment::DrawFullTube, Moment::QuickPick,
                                            Moment::OddsAtRest,   Moment::NumbersAtRest};
    return all;
}

const char* moment_name(Moment m) {
    switch (m) {
        case Moment::TitleAtRest:
            return "title_at_rest";
        case Moment::StatsAtRest:
            return "stats_at_rest";
        case Moment::HelpAtRest:
            return "help_at_rest";
        case Moment::RecallAtRest:
            return "recall_at_rest";
        case Moment::GameAtRest:
            return "game_at_rest";
        case Moment::GameAfterDraw:
            return "game_after_draw";
        case Moment::DrawFastest:
            return "draw_fastest";
        case Moment::DrawFullTube:
            return "draw_full_tube";
        case Moment::QuickPick:
            return "quick_pick";
        case Moment::OddsAtRest:
            return "odds_at_rest";
        case Moment::NumbersAtRest:
            return "numbers_at_rest";
    }
    return "?";
}

namespace {

// The save file kept in memory.
class MemoryStorage final : public Storage {
public:
    double read(std::string_view section, std::string_view key) const override {
        const auto it = values_.find({std::string(section), std::string(key)});
        return it == values_.end() ? 0 : it->second;
    }
    bool contains(std::string_view section, std::string_view key) const override {
        return values_.count({std::string(section), std::string(key)}) > 0;
    }
    void write_group(std::span<const SaveValue> values) override {
        for (const SaveValue& v : values) values_[{std::string(v.section), std::string(v.key)}] = v.value;
    }

private:
    std::map<std::pair<std::string, std::string>, double> values_;
};

}  // namespace

Session::Session(SessionOptions options) {
    static int count = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("ardessa-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::create_directories(dir_);
    {
        // A returning player at the fastest speed: no welcome message.
        std::FILE* f = std::fopen((dir_ / "savedata.ini").c_str(), "w");
        if (f) {
            std::fputs("[prefs]\nspeedpick=3\nfirstlaunch=2\n[fakemoney]\ncredit=500\n", f);
            std::fclose(f);
        }
    }
    writer_ = std::make_unique<SaveWriter>(options.writer, options.files ? *options.files : posix_file_system());
    if (options.on_disk) {
        IniOptions o;
        o.keys = SaveFile::key_pairs();
        storage_ = std::make_unique<IniStorage>(dir_ / "savedata.ini", *writer_, o);
    } else {
        auto memory = std::make_unique<MemoryStorage>();
        memory->write_group(std::array<SaveValue, 3>{
            {{"prefs", "speedpick", 3}, {"prefs", "firstlaunch", 2}, {"fakemoney", "credit", 500}}});
        storage_ = std::move(memory);
    }
    services_ = std::make_unique<Services>(Services{audio_, *storage_, links_, app_, "linux", &history_});
    GameSetup setup;
    setup.seed = 7;
    game = make_game(*services_, std::move(setup));
}

Session::~Session() {
    game.reset();
    storage_.reset();
    writer_.reset();  // the last saves written before the folder goes
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void Session::touch(const char* name) {
    FrameInput in;
    if (const Object* o = game->room().find(name)) {
        const Box b = o->bbox();
        in.touches.push_back({(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2});
    }
    game->run_frame(in);
}

void Session::touch(double x, double y) {
    FrameInput in;
    in.touches.push_back({x, y});
    game->run_frame(in);
}

void Session::ready_ten_spot(bool bet_max) {
    frames(5);
    touch("Play");
    frames(2);
    if (game->room().find("MessageBox")) touch("MessageBox");
    touch("Go");
    frames(5);
    game->state().speedpick = 3;
    touch(bet_max ? "BetMax" : "BetOne");
    for (int k = 1; k <= 10; ++k) touch(290 + 65 * (k - 1) + 29, 100 + 23);
}

long long Session::play() {
    const long long from = game->frame();
    touch("StartRoll");
    while (game->state().ispicking == 1) frame();
    audio_.started.clear();  // the record of sounds would grow without end
    return game->frame() - from;
}

void Session::go_to(Moment m) {
    frames(5);
    switch (m) {
        case Moment::TitleAtRest:
            return;
        case Moment::HelpAtRest:
            touch("Info");
            frames(5);
            return;
        case Moment::StatsAtRest:
            touch("Play");
            frames(5);
            return;
        case Moment::OddsAtRest:
            touch("Info");
            frames(2);
            touch("OddsButton");
            frames(2);
            touch("OddsSpots10");
            frames(5);
            return;
        default:
            break;
    }
    if (m == Moment::GameAtRest) {
        touch("Play");
        frames(2);
        touch("Go");
        frames(5);
        return;
    }
    ready_ten_spot();
    touch("StartRoll");
    if (m == Moment::DrawFastest) return;
    while (game->state().falldown < 14) frame();
    if (m == Moment::DrawFullTube) return;
    while (game->state().ispicking != 0) frame();
    frames(30);
    if (m == Moment::GameAfterDraw) return;
    if (m == Moment::NumbersAtRest)
        for (int i = 1; i < 200; ++i) play();
    if (m == Moment::RecallAtRest || m == Moment::NumbersAtRest) {
        touch("HomeButton");
        frames(2);
        touch("Play");
        frames(2);
        touch("RecallButton");
        frames(5);
        if (m == Moment::NumbersAtRest) {
            touch("NumbersButton");
            frames(5);
        }
        return;
    }
    touch("QuickPick");
}

void Session::step(Moment m) {
    const GameState& s = game->state();
    switch (m) {
        case Moment::DrawFastest:
        case Moment::DrawFullTube:
            if (s.ispicking == 0)
                touch("StartRoll");
            else
                frame();
            return;
        case Moment::QuickPick:
            if (s.shuffleup == 0)
                touch("QuickPick");
            else
                frame();
            return;
        default:
            frame();
    }
}

Recording record(Moment m, int frames) {
    Session s;
    s.go_to(m);
    Recording out;
    out.room = s.game->room_id();
    out.lists.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        out.lists.push_back(s.game->draw_list());
        // The full tube's stretch: from the fifteenth ball to settlement.
        if (m == Moment::DrawFullTube && s.game->state().ispicking == 0) break;
        s.step(m);
    }
    return out;
}

}  // namespace ardessa::bench
