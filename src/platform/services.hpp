// The platform services the game uses. Game code sees only these
// interfaces; sdl/ and headless/ implement them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ardessa {

class Audio {
public:
    virtual ~Audio() = default;
    // Start a sound once; a sound that is missing or cannot play is silent.
    virtual void play(std::string_view name) = 0;
    // Start a sound looping until stopped.
    virtual void loop(std::string_view name) = 0;
    virtual void stop(std::string_view name) = 0;
    virtual bool is_playing(std::string_view name) const = 0;
    // The app went to the background or came back (music pauses meanwhile).
    virtual void pause_all() {}
    virtual void resume_all() {}
};

struct SaveValue {
    std::string_view section;
    std::string_view key;
    double value;
};

// The save file: real numbers by section and key.
class Storage {
public:
    virtual ~Storage() = default;
    // The stored value, 0 when the key (or the file) is absent.
    virtual double read(std::string_view section, std::string_view key) const = 0;
    virtual bool contains(std::string_view section, std::string_view key) const = 0;
    // Store every value of the group in one replacement of the file: after
    // a crash at any instant the file holds all of them or none.
    virtual void write_group(std::span<const SaveValue> values) = 0;
    // Waits until every group written so far is on disk (or has failed).
    // Writes are handed to a writer of their own; nothing else waits.
    virtual void flush() {}
    // False when a save file exists but could not be read: the game then
    // plays from memory and must not treat the player as new.
    virtual bool loaded() const { return true; }
};

// A file of whole lines of its own beside the save (the recall of settled
// games): the newest last, bounded in number, saved like the save file.
class LineLog {
public:
    virtual ~LineLog() = default;
    // Every line kept, the oldest first.
    virtual const std::deque<std::string>& lines() const = 0;
    // Adds a line (it holds no line break) and saves the log at once; past
    // the bound the oldest lines go.
    virtual void append(std::string line) = 0;
    // A line that follows the kept ones on disk alone: the game under way,
    // which a next start finds as the last line should this launch end
    // before it is settled. The next append replaces it; an empty one
    // takes it away. Not among lines(); a log in memory keeps none.
    virtual void set_trailing(std::string /*line*/) {}
    // Waits until every line added so far is on disk (or has failed).
    virtual void flush() {}
    // The most lines it keeps.
    virtual std::size_t limit() const = 0;
};

// A log kept in memory only.
class MemoryLineLog final : public LineLog {
public:
    explicit MemoryLineLog(std::size_t limit = 1000) : limit_(limit) {}
    const std::deque<std::string>& lines() const override { return lines_; }
    void append(std::string line) override {
        lines_.push_back(std::move(line));
        while (lines_.size() > limit_) lines_.pop_front();
    }
    std::size_t limit() const override { return limit_; }

private:
    std::size_t limit_;
    std::deque<std::string> lines_;
};

// A small file of its own beside the save (the multi-card screen's cards):
// read once, then replaced whole.
class TextFile {
public:
    virtual ~TextFile() = default;
    // Its text, the first time it is asked for; nullopt when there is none
    // (no file yet, or one that cannot be read or is not a plain file: said
    // in the log, and never written over).
    virtual std::optional<std::string> read() = 0;
    // Replaces it by `text`, unless that is what it holds; nothing waits on
    // the disk.
    virtual void write(std::string text) = 0;
    // Where it is, for the log.
    virtual std::string where() const = 0;
};

class Links {
public:
    virtual ~Links() = default;
    virtual void open_url(std::string_view url) = 0;
};

class AppControl {
public:
    virtual ~AppControl() = default;
    // Ask the platform to end the app after the current frame.
    virtual void request_end() = 0;
    // Whether this platform lets an app close itself.
    virtual bool can_end() const { return true; }
};

struct Services {
    Audio& audio;
    Storage& storage;
    Links& links;
    AppControl& app;
    // The running platform: "android", "ios", "macos", "windowsphone", "windows8", "linux", ...
    std::string platform;
    // The recall of settled games, one line each; none keeps no recall.
    LineLog* history = nullptr;
    // The wall clock in seconds since 1970 UTC, for when a game was played
    // (unless the game was given a clock of its own); none reads 0. Game
    // rules never read it: they count frames.
    std::function<std::int64_t()> clock = {};
    // The system's random source, for the seed of a launch without a fixed
    // one (see read_seed_bytes, which none stands for): false when it gives
    // none, and why.
    std::function<bool(std::span<std::uint8_t> out, std::string* why)> entropy = {};
    // The multi-card screen's cards between launches; none keeps them for
    // this launch only.
    TextFile* cards = nullptr;
};

}  // namespace ardessa
