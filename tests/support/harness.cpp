#include "support/harness.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/game_setup.hpp"
#include "game/game_loop.hpp"
#include "play/kept_cards.hpp"
#include "state/save_file.hpp"

namespace ardessa::test {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() /
                 ("ardessa-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string bounded(const std::string& command, int seconds) {
    std::string quoted = "'";
    for (const char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    return "timeout -k 5 " + std::to_string(seconds) + " sh -c " + quoted;
}

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.save_text) write_file(save_path(), *options_.save_text);
    if (options_.prepare) options_.prepare(dir_.path());
    launch();
}

void Harness::launch() {
    game_.reset();
    app_ = std::make_unique<HeadlessApp>(platform_can_end(options_.platform));
    cards_.reset();
    history_.reset();
    storage_.reset();
    writer_.reset();  // a restart finishes the last launch's saves first
    writer_ = std::make_unique<SaveWriter>(SaveWriter::Mode::Background,
                                           options_.files ? *options_.files : posix_file_system());
    IniOptions options;
    options.keys = SaveFile::key_pairs();
    storage_ = std::make_unique<IniStorage>(save_path(), *writer_, options);
    history_ = open_journal(dir_.path() / "history.jsonl", *storage_, *writer_, 200);
    services_ = std::make_unique<Services>(Services{audio_, *storage_, links_, *app_, options_.platform, history_.get(),
                                                    [] { return kClock; }, options_.entropy});
    cards_ = std::make_unique<OwnFile>(cards_path(), writer_.get(), "the cards", kKeptCardsLargest);
    services_->cards = cards_.get();
    GameSetup setup;
    if (!options_.entropy) setup.seed = options_.seed;
    setup.first_room = options_.first_room;
    game_ = make_game(*services_, std::move(setup));
}

void Harness::restart() {
    audio_.looping.clear();  // a new process starts with no music
    launch();
}

void Harness::frames(int n) {
    // Queued input goes to the first frame, as in every front end.
    if (!after_frame) {
        GameLoop(*game_).turn(queued_, n);
        return;
    }
    for (int k = 0; k < n; ++k) {
        GameLoop(*game_).turn(queued_, 1);
        after_frame();
    }
}

void Harness::touch(const std::string& name) {
    Object* o = find(name);
    ASSERT_NE(o, nullptr) << "no object " << name << " in " << room().name();
    const Box b = o->bbox();
    queued_.touches.push_back({(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2});
}

void Harness::touch(double x, double y) { queued_.touches.push_back({x, y}); }

void Harness::back() { queued_.back = true; }
void Harness::focus(const std::string& id) { queued_.focus = id; }

void Harness::key(Key k) { queued_.keys.push_back(k); }
void Harness::away() { queued_.was_away = true; }

bool Harness::run_until_room(const std::string& name, int max) {
    for (int i = 0; i < max; ++i) {
        frames(1);
        if (room().name() == name) return true;
    }
    return false;
}

std::vector<std::string> Harness::take_sounds() {
    std::vector<std::string> out(audio_.started.begin() + static_cast<long>(sounds_taken_), audio_.started.end());
    sounds_taken_ = audio_.started.size();
    return out;
}

std::vector<std::string> Harness::take_urls() {
    std::vector<std::string> out(links_.opened.begin() + static_cast<long>(urls_taken_), links_.opened.end());
    urls_taken_ = links_.opened.size();
    return out;
}

std::string Harness::save_text() const {
    storage_->flush();
    return read_file(save_path());
}

double Harness::stored(const std::string& section, const std::string& key) const {
    return IniDocument::parse(save_text()).read(section, key);
}

bool Harness::stored_has(const std::string& section, const std::string& key) const {
    return IniDocument::parse(save_text()).contains(section, key);
}

void Harness::enter_game() { enter_by("Go", "ClassicRoom"); }

void Harness::enter_cards() { enter_by("MultiCardButton", "MultiCardRoom"); }

void Harness::enter_by(const std::string& button, const std::string& room_name) {
    if (room().name() == "GameStart") {
        touch("Play");
        ASSERT_TRUE(run_until_room("StatsRoom"));
    }
    if (room().name() == "StatsRoom") {
        // The welcome message may cover the screen on a first visit.
        if (find("MessageBox")) {
            touch("MessageBox");
            frames(1);
        }
        touch(button);
        ASSERT_TRUE(run_until_room(room_name));
    }
}

void Harness::walk_to(const std::string& name) {
    if (name == "GameStart") return;
    if (name == "HelpRoom") {
        touch("Info");
        ASSERT_TRUE(run_until_room("HelpRoom"));
        return;
    }
    touch("Play");
    ASSERT_TRUE(run_until_room("StatsRoom"));
    if (name == "ClassicRoom") {
        touch("Go");
        ASSERT_TRUE(run_until_room("ClassicRoom"));
    }
    if (name == "MultiCardRoom") {
        touch("MultiCardButton");
        ASSERT_TRUE(run_until_room("MultiCardRoom"));
    }
}

}  // namespace ardessa::test
