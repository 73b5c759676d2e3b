// The window speaks: its choice of speech and of how much is said, kept
// beside its place; its voice against a real speech-dispatcher started here
// (a private configuration, socket and log, and an output module that writes
// down what it is given to say instead of sounding it); and the game itself,
// played in its window with --speak, heard through that service.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/voice.hpp"
#include "platform/sdl/window_speech.hpp"
#include "support/harness.hpp"
#include "window/game_run.hpp"
#include "window/window_support.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A voice that keeps what it is given.
struct Heard {
    std::vector<std::string> said;  // "text", or "!text" for an urgent one
    int voices = 0;                 // how many voices were made
};
WindowSpeech::VoiceMaker recording(Heard& heard) {
    struct RecordingVoice final : Voice {
        explicit RecordingVoice(Heard& h) : heard(h) {}
        void say(std::string text, bool urgent) override { heard.said.push_back((urgent ? "!" : "") + text); }
        Heard& heard;
    };
    return [&heard] {
        ++heard.voices;
        return std::make_unique<RecordingVoice>(heard);
    };
}

TEST(WindowSpeech, TheChoicesAreKeptBesideTheWindowsPlaceAndTheKeysSayWhatTheyChose) {
    TempDir dir;
    const fs::path file = dir.path() / WindowSpeech::kFileName;
    SaveWriter writer(SaveWriter::Mode::Inline);
    Heard heard;
    {
        // No file, nothing asked: silent, every ball, nothing written, no voice.
        WindowSpeech speech(file, &writer, std::nullopt, recording(heard));
        EXPECT_FALSE(speech.speaking());
        EXPECT_EQ(speech.telling(), Telling::EveryBall);
        speech.tell({{"Ball 1 of 20: 5", false}});
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(heard.voices, 0);
        // The announcement key works silent too, and is kept.
        EXPECT_EQ(speech.next_telling(), Telling::HitsAndResults);
        EXPECT_EQ(read_file(file), "[speech]\nspeak=0\nannounce=1\n");
        EXPECT_TRUE(heard.said.empty());
    }
    {
        // --speak: on, written down; the choice read back.
        WindowSpeech speech(file, &writer, true, recording(heard));
        EXPECT_TRUE(speech.speaking());
        EXPECT_EQ(speech.telling(), Telling::HitsAndResults);
        EXPECT_EQ(read_file(file), "[speech]\nspeak=1\nannounce=1\n");
        speech.tell({{"Ball 2 of 20: 37, hit 1 of 5", false}, {"Jackpot! 10 of 10 hit", true}});
        EXPECT_EQ(speech.next_telling(), Telling::ResultsOnly);
        EXPECT_EQ(speech.next_telling(), Telling::EveryBall);
        speech.toggle();
        EXPECT_FALSE(speech.speaking());
        speech.tell({{"unheard", false}});
        speech.toggle();
        EXPECT_EQ(heard.voices, 1);
        EXPECT_EQ(heard.said, (std::vector<std::string>{"Ball 2 of 20: 37, hit 1 of 5", "!Jackpot! 10 of 10 hit",
                                                        "Announce: results only", "Announce: every ball", "!Speech off",
                                                        "Speech on"}));
    }
    EXPECT_EQ(read_file(file), "[speech]\nspeak=1\nannounce=0\n");
    {
        // Remembered without asking; --no-speak turns it off and is kept.
        EXPECT_TRUE(WindowSpeech(file, &writer, std::nullopt, recording(heard)).speaking());
        EXPECT_FALSE(WindowSpeech(file, &writer, false, recording(heard)).speaking());
        EXPECT_EQ(read_file(file), "[speech]\nspeak=0\nannounce=0\n");
    }
    EXPECT_FALSE(fs::exists(dir.path() / "savedata.ini"));
}

TEST(WindowSpeech, ADamagedValueIsItsDefaultWithALineInTheLog) {
    TempDir dir;
    const fs::path file = dir.path() / WindowSpeech::kFileName;
    SaveWriter writer(SaveWriter::Mode::Inline);
    struct Case {
        const char* text;
        bool speaking;
        Telling telling;
        int lines;  // in the log
    } cases[] = {
        {"[speech]\nspeak=1\nannounce=2\n", true, Telling::ResultsOnly, 0},
        {"[speech]\nspeak=7\nannounce=2\n", false, Telling::ResultsOnly, 1},
        {"[speech]\nspeak=1\nannounce=3\n", true, Telling::EveryBall, 1},
        {"[speech]\nspeak=1\nannounce=1.5\n", true, Telling::EveryBall, 1},
        {"[speech]\nspeak=yes\nannounce=-1\n", false, Telling::EveryBall, 2},
        {"[other]\nspeak=1\nannounce=1\n", false, Telling::EveryBall, 2},
        {"\x01\x02\xff not ours", false, Telling::EveryBall, 2},
        {"", false, Telling::EveryBall, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write_file(file, c.text);
        Heard heard;
        testing::internal::CaptureStderr();
        std::optional<WindowSpeech> speech;
        speech.emplace(file, &writer, std::nullopt, recording(heard));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(speech->speaking(), c.speaking);
        EXPECT_EQ(speech->telling(), c.telling);
        EXPECT_EQ(static_cast<int>(lines_of(log).size()), c.lines) << log;
        if (c.lines > 0) {
            EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        }
        // It is not written over until a choice is made.
        EXPECT_EQ(read_file(file), c.text);
    }
    // A folder where the file should be is left alone; --speak holds for this launch.
    fs::remove(file);
    fs::create_directory(file);
    Heard heard;
    EXPECT_TRUE(WindowSpeech(file, &writer, true, recording(heard)).speaking());
    EXPECT_TRUE(fs::is_directory(file));
}

// A speech-dispatcher of the test's own: its configuration, socket, logs and
// pid file in a temporary folder, one output module that writes each text it
// is given to a file (one line each) and, while the gate is shut, holds it as
// a voice still speaking would. Stopped with the test.
class SpeechDaemon {
public:
    SpeechDaemon() {
        fs::create_directories(dir_.path() / "conf/modules");
        fs::create_directories(dir_.path() / "log");
        write_file(dir_.path() / "conf/speechd.conf",
                   "LogLevel 4\n"
                   "AudioOutputMethod \"alsa\"\n"
                   "AudioALSADevice \"null\"\n"
                   "AddModule \"recorder\" \"sd_generic\" \"recorder.conf\"\n"
                   "DefaultModule recorder\n"
                   "DefaultLanguage \"en\"\n");
        // The module splits a text at its delimiters: none that the game says.
        write_file(dir_.path() / "conf/modules/recorder.conf",
                   "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> '" + said_file().string() +
                       "'; while [ -e '" + gate_file().string() +
                       "' ]; do sleep 0.02; done\"\n"
                       "GenericDelimiters \"~\"\n"
                       "GenericMaxChunkLength 100000\n"
                       "AddVoice \"en\" \"MALE1\" \"recorder\"\n"
                       "GenericLanguage \"en\" \"en\" \"utf-8\"\n");
        const fs::path d = dir_.path();
        // Its own pid file too: by default it is one per user, and a daemon of
        // another test run (or of the desktop's session) would stop this one.
        run_command("cd '" + d.string() + "' && (timeout -k 2 1200 speech-dispatcher -s -t 0 -C conf -S '" +
                    socket().string() + "' -P '" + (d / "speechd.pid").string() +
                    "' -L log -m '" ARDESSA_SPEECHD_MODULES "' >daemon.out 2>&1 & echo $! >pid)");
        pid_ = read_file(d / "pid");
        while (!pid_.empty() && pid_.back() == '\n') pid_.pop_back();
        started_ = wait_until([&] { return fs::exists(socket()); });
    }
    ~SpeechDaemon() {
        if (!pid_.empty()) run_command("kill " + pid_ + " 2>/dev/null");
    }
    SpeechDaemon(const SpeechDaemon&) = delete;
    SpeechDaemon& operator=(const SpeechDaemon&) = delete;

    bool started() const { return started_; }
    std::string why_not() const { return read_file(dir_.path() / "daemon.out"); }
    fs::path socket() const { return dir_.path() / "speechd.sock"; }
    // SPEECHD_ADDRESS for a client of this daemon.
    std::string address() const { return "unix_socket:" + socket().string(); }
    // What it was given to say, in order.
    std::vector<std::string> said() const { return lines_of(read_file(said_file())); }
    bool wait_said(const std::string& line) {
        return wait_until([&] {
            for (const std::string& l : said())
                if (l == line) return true;
            return false;
        });
    }
    // While shut, what is being said holds; open, each text is said at once.
    void shut() { write_file(gate_file(), "shut"); }
    void open() { fs::remove(gate_file()); }

private:
    fs::path said_file() const { return dir_.path() / "said"; }
    fs::path gate_file() const { return dir_.path() / "gate"; }

    TempDir dir_;
    std::string pid_;
    bool started_ = false;
};

// The process's speech address (read by speechd's client as it connects),
// for the length of a test.
class SpeechAddress {
public:
    explicit SpeechAddress(const std::string& address, const char* spawn = nullptr) {
        setenv("SPEECHD_ADDRESS", address.c_str(), 1);
        if (spawn) setenv("SPEECHD_CMD", spawn, 1);
    }
    ~SpeechAddress() {
        unsetenv("SPEECHD_ADDRESS");
        unsetenv("SPEECHD_CMD");
    }
};

TEST(SpeechService, PoliteTextsWaitTheirTurnAndAnUrgentOneCutsInDroppingWhatWaited) {
    SpeechDaemon daemon;
    ASSERT_TRUE(daemon.started()) << daemon.why_not();
    const SpeechAddress address(daemon.address());
    const std::unique_ptr<Voice> voice = speech_service_voice();
    // Each polite text waits for the one being said.
    daemon.shut();
    voice->say("Ball 1 of 20: 5", false);
    ASSERT_TRUE(daemon.wait_said("Ball 1 of 20: 5"));
    voice->say("Ball 2 of 20: 37, hit 1 of 5", false);
    voice->say("Ball 3 of 20: 80", false);
    daemon.open();
    ASSERT_TRUE(daemon.wait_said("Ball 3 of 20: 80"));
    // An urgent one is said at once, over what is being said, and what
    // waited behind it is never said.
    daemon.shut();
    voice->say("Ball 4 of 20: 12", false);
    ASSERT_TRUE(daemon.wait_said("Ball 4 of 20: 12"));
    voice->say("Ball 5 of 20: 13", false);
    voice->say("Ball 6 of 20: 14", false);
    voice->say("Jackpot! 10 of 10 hit, you win 10,000 credits. Credit 10500", true);
    ASSERT_TRUE(daemon.wait_said("Jackpot! 10 of 10 hit, you win 10,000 credits. Credit 10500"));
    daemon.open();
    voice->say("Statistics", false);
    ASSERT_TRUE(daemon.wait_said("Statistics"));
    EXPECT_EQ(daemon.said(),
              (std::vector<std::string>{"Ball 1 of 20: 5", "Ball 2 of 20: 37, hit 1 of 5", "Ball 3 of 20: 80",
                                        "Ball 4 of 20: 12",
                                        "Jackpot! 10 of 10 hit, you win 10,000 credits. Credit 10500", "Statistics"}));
}

TEST(SpeechServiceAbsent, WithoutTheServiceOrItsLibraryTheVoiceIsSilentWithOneLineInTheLog) {
    TempDir dir;
    // No daemon on the address, and none to be started.
    const SpeechAddress address("unix_socket:" + (dir.path() / "none.sock").string(), "/bin/false");
    struct Case {
        const char* what;
        const char* library;
        const char* says;
    } cases[] = {
        {"no service", "libspeechd.so.2", "speech-dispatcher cannot be reached"},
        {"no library", "libardessa-no-such-speech.so.2", "client library is not to be had"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        {
            const std::unique_ptr<Voice> voice = speech_service_voice(c.library);
            for (int i = 0; i < 200; ++i) voice->say("Ball " + std::to_string(i % 20 + 1) + " of 20: 5", i == 100);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(lines_of(log).size(), 1u) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("the game plays on silent"), std::string::npos) << log;
    }
}

// A run of the game in its window that speaks, and what it says and saves.
class SpokenRun : public GameRun {
public:
    SpokenRun(const fs::path& dir, const std::string& env, const std::string& args) : GameRun(dir, args, env) {}

    bool wait_save(const std::string& line) {
        return wait_until(
            [&] { return read_file(data() / "savedata.ini").find("\n" + line + "\n") != std::string::npos; });
    }
    void key(const std::string& name) { xdo("key --window " + window() + " " + name); }
};

bool is_ball(const std::string& line) { return line.rfind("Ball ", 0) == 0; }
bool is_result(const std::string& line) {
    return line.find(" hit, ") != std::string::npos &&
           (line.find("no win. ") != std::string::npos || line.find("you win ") != std::string::npos);
}

// The balls of the record's last game, in the order they were drawn.
std::vector<int> last_draw(const fs::path& data) {
    const std::vector<std::string> records = lines_of(read_file(data / "history.jsonl"));
    const std::string key = "\"drawn\":[";
    const std::size_t at = records.empty() ? std::string::npos : records.back().find(key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size(), to = records.back().find(']', from);
    std::vector<int> out;
    std::istringstream in(records.back().substr(from, to - from));
    for (std::string n; std::getline(in, n, ',');) out.push_back(std::stoi(n));
    return out;
}

TEST(SpokenGame, WithSpeakAGamesBallsAndResultAreSaidInOrderAndResultsOnlySaysNoBall) {
    SpeechDaemon daemon;
    ASSERT_TRUE(daemon.started()) << daemon.why_not();
    TempDir dir;
    SpokenRun game(dir.path(), "export SPEECHD_ADDRESS='" + daemon.address() + "'\n", "--speak");
    ASSERT_TRUE(game.wait_log("frame-log: first frame presented")) << game.log();
    game.click(480, 402);  // title: PLAY
    ASSERT_TRUE(game.wait_save("credit=500")) << game.log();
    game.click(480, 340);  // the welcome message
    game.click(830, 601);  // PLAY KENO
    ASSERT_TRUE(game.wait_log("frame-log: images of ClassicRoom made")) << game.log();
    game.click(452, 604);  // BET MAX
    for (const int k : {1, 12, 33, 44, 75}) {
        const int c = (k - 1) % 10, r = (k - 1) / 10;
        game.click(319 + 65 * c, 123 + 50 * r + (r >= 4 ? 35 : 0));
    }
    game.click(896, 604);  // SPEED: the fastest draw
    game.click(896, 604);
    ASSERT_TRUE(game.wait_save("speedpick=3")) << game.log();
    game.key("space");  // START
    ASSERT_TRUE(wait_until([&] {
        const auto said = daemon.said();
        return !said.empty() && is_result(said.back());
    })) << game.log();

    // Every ball in the order drawn, then the result with the credit.
    const std::vector<std::string> said = daemon.said();
    std::vector<std::string> balls;
    for (const std::string& l : said)
        if (is_ball(l)) balls.push_back(l);
    const std::vector<int> drawn = last_draw(game.data());
    ASSERT_EQ(drawn.size(), 20u);
    ASSERT_EQ(balls.size(), 20u) << testing::PrintToString(said);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(balls[i]);
        const std::string head = "Ball " + std::to_string(i + 1) + " of 20: " + std::to_string(drawn[i]);
        EXPECT_TRUE(balls[i] == head || balls[i].rfind(head + ", hit ", 0) == 0);
    }
    EXPECT_NE(said.back().find(". Credit "), std::string::npos) << said.back();
    EXPECT_EQ(said.front(), "ARDESSA Video Keno") << "the first screen is not said as speech starts";

    // F3 twice: results only, said; START again says no ball, then the result.
    game.key("F3");
    game.key("F3");
    ASSERT_TRUE(daemon.wait_said("Announce: results only")) << game.log();
    const std::size_t before = daemon.said().size();
    game.key("space");
    ASSERT_TRUE(wait_until([&] {
        const auto now = daemon.said();
        return now.size() > before && is_result(now.back());
    })) << game.log();
    const std::vector<std::string> second = daemon.said();
    for (std::size_t i = before; i < second.size(); ++i) EXPECT_FALSE(is_ball(second[i])) << second[i];
    EXPECT_EQ(std::count_if(second.begin() + static_cast<std::ptrdiff_t>(before), second.end(), is_result), 1);

    // F2 twice: off, then on again, saying where the player is.
    game.key("F2");
    ASSERT_TRUE(daemon.wait_said("Speech off")) << game.log();
    ASSERT_TRUE(wait_until(
        [&] { return read_file(game.data() / WindowSpeech::kFileName).find("speak=0") != std::string::npos; }));
    game.key("F2");
    ASSERT_TRUE(wait_until([&] {
        const auto now = daemon.said();
        return now.size() >= 2 && now[now.size() - 2] == "Speech on" && now.back() == "Keno game";
    })) << testing::PrintToString(daemon.said());

    game.close();
    EXPECT_EQ(game.wait_end(), 0) << game.log();
    EXPECT_EQ(read_file(game.data() / WindowSpeech::kFileName), "[speech]\nspeak=1\nannounce=2\n");
    const std::string save = read_file(game.data() / "savedata.ini");
    EXPECT_EQ(save.find("speak"), std::string::npos);
    EXPECT_EQ(save.find("announce"), std::string::npos);
    EXPECT_EQ(game.log().find("no speech"), std::string::npos) << game.log();
}

TEST(SpokenGame, WithoutTheServiceTheGamePlaysOnWithOneLineInTheLog) {
    TempDir dir;
    // A service that never answers (its start hangs), and one that is not there.
    write_file(dir.path() / "hang.sh",
               "#!/bin/sh\necho $$ >>'" + (dir.path() / "hang.pids").string() + "'\nexec sleep 120\n");
    fs::permissions(dir.path() / "hang.sh", fs::perms::owner_all);
    struct Case {
        const char* what;
        std::string spawn;
        bool said;  // the line comes while the game runs
    } cases[] = {
        {"no service", "/bin/false", true},
        {"a service that hangs", (dir.path() / "hang.sh").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = dir.path() / (c.said ? "none" : "hang");
        SpokenRun game(
            run,
            "export SPEECHD_ADDRESS='unix_socket:" + (run / "none.sock").string() + "' SPEECHD_CMD='" + c.spawn + "'\n",
            "--speak --quit-after 60");
        // Sixty frames presented all the same, and the game ends as asked.
        EXPECT_EQ(game.wait_end(), 0) << game.log();
        const std::string log = game.log();
        EXPECT_NE(log.find("frame-log: first frame presented"), std::string::npos) << log;
        const auto count = [&](const std::string& what) {
            std::size_t n = 0;
            for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("no speech"), c.said ? 1u : 0u) << log;
        if (c.said) {
            EXPECT_NE(log.find("speech-dispatcher cannot be reached"), std::string::npos) << log;
        }
    }
    // What the game started takes signals as any process does.
    for (const std::string& pid : lines_of(read_file(dir.path() / "hang.pids"))) {
        run_command("kill " + pid + " 2>/dev/null");
        EXPECT_TRUE(wait_until([&] { return !fs::exists("/proc/" + pid); })) << "the service's start took no SIGTERM";
        run_command("kill -9 " + pid + " 2>/dev/null");
    }
}

}  // namespace
}  // namespace ardessa::test
