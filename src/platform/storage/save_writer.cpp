#include "platform/storage/save_writer.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/termination.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

SaveWriter::SaveWriter(Mode mode, FileSystem& fs) : fs_(fs), mode_(mode) {
    if (mode_ != Mode::Background) return;
    // The thread takes no signals: a quit signal must reach the thread that
    // runs the game (and interrupt a read it is blocked in), never this one.
    thread_ = thread_without_signals([this] { run(); });
}

SaveWriter::~SaveWriter() { finish(); }

SaveWriter::FileId SaveWriter::add_file(std::filesystem::path real, mode_t mode) {
    std::lock_guard lock(mutex_);
    auto f = std::make_unique<File>();
    f->real = std::move(real);
    f->mode = mode;
    files_.push_back(std::move(f));
    return static_cast<FileId>(files_.size() - 1);
}

void SaveWriter::follow(FileId file, FileId leader) {
    std::lock_guard lock(mutex_);
    if (file == leader || files_.at(static_cast<std::size_t>(leader))->leader >= 0) return;
    files_.at(static_cast<std::size_t>(file))->leader = leader;
}

void SaveWriter::retry(File& f) {
    if (!f.failed || f.waiting) return;
    f.waiting = std::move(f.failed);
    f.failed.reset();
}

bool SaveWriter::blocked(const File& f, std::uint64_t needs) const {
    return f.leader >= 0 && files_[static_cast<std::size_t>(f.leader)]->on_disk < needs;
}

bool SaveWriter::held(const File& f, const Text& t) const {
    if (!blocked(f, t.number)) return false;
    const File& l = *files_[static_cast<std::size_t>(f.leader)];
    return l.failed && !l.waiting && !l.writing;
}

SaveWriter::File* SaveWriter::next_ready(bool& early) {
    // A follower's text that may be written goes ahead of its leader's next
    // one, so that the leader's texts never hold it back for long.
    for (auto& f : files_) {
        if (f->leader < 0 || f->writing) continue;
        early = !(f->waiting && !blocked(*f, f->waiting->number));
        if (!early || (f->early && !blocked(*f, f->early->number))) return f.get();
    }
    early = false;
    for (auto& f : files_)
        if (f->waiting && !f->writing && !blocked(*f, f->waiting->number)) return f.get();
    return nullptr;
}

bool SaveWriter::idle() const {
    for (const auto& f : files_)
        if (f->writing || (f->waiting && !held(*f, *f->waiting)) || (f->early && !held(*f, *f->early))) return false;
    return true;
}

void SaveWriter::submit(FileId id, std::string text) {
    submitted_.fetch_add(1);
    std::unique_lock lock(mutex_);
    File& f = *files_.at(static_cast<std::size_t>(id));
    f.failed.reset();  // the new text holds all that one did
    Text t{std::move(text), 0};
    if (f.leader >= 0) {
        File& l = *files_[static_cast<std::size_t>(f.leader)];
        t.number = l.handed;
        // The text waiting now needs no more than the leader's text on its
        // way to the disk: it is kept to go right after it.
        const std::uint64_t covered = std::max(l.on_disk, l.writing ? l.writing_number : 0);
        if (f.waiting && f.waiting->number < t.number && f.waiting->number <= covered) f.early = std::move(f.waiting);
        // A text held behind a failed leader: the leader's text is tried again.
        retry(l);
    } else {
        t.number = ++f.handed;
    }
    f.waiting = std::move(t);
    if (mode_ == Mode::Inline) {
        pump(lock);
        return;
    }
    lock.unlock();
    wake_.notify_one();
}

void SaveWriter::pump(std::unique_lock<std::mutex>& lock) {
    // Looked for afresh after every write: a text handed over meanwhile may
    // change which goes next.
    bool early = false;
    while (File* next = next_ready(early)) {
        File& f = *next;
        Text text;
        if (early) {
            text = std::move(*f.early);
        } else {
            text = std::move(*f.waiting);
            f.waiting.reset();
        }
        f.early.reset();  // the newest text holds all an early one did
        f.writing = true;
        f.writing_number = text.number;
        lock.unlock();
        std::string error;
        const bool ok = replace_file(fs_, f.real, text.body, f.mode, error);
        writes_.fetch_add(1);
        lock.lock();
        f.writing = false;
        f.last_ok = ok;
        if (ok) {
            if (f.leader < 0) f.on_disk = std::max(f.on_disk, text.number);
            if (f.failing) log_info("saving to " + utf8_of_path(f.real) + " works again");
            f.failing = false;
            continue;
        }
        // Kept for one more try, unless a newer text comes first.
        if (!f.waiting) f.failed = std::move(text);
        if (!f.failing)
            log_error("cannot save " + utf8_of_path(f.real) + " (" + error +
                      "); the values stay in memory and the next save tries again");
        f.failing = true;
        for (auto& other : files_) {
            if (!other->waiting || !held(*other, *other->waiting)) continue;
            other->last_ok = false;
            if (!other->held_told)
                log_error("not saving " + utf8_of_path(other->real) + " until " + utf8_of_path(f.real) +
                          " can be written, so that the two never disagree");
            other->held_told = true;
        }
    }
    for (auto& f : files_)
        if (!f->waiting) f->held_told = false;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            bool early = false;
            return stopping_ || next_ready(early) != nullptr;
        });
        ++in_flight_;
        pump(lock);
        --in_flight_;
        idle_.notify_all();
        if (stopping_) break;
    }
}

void SaveWriter::flush() {
    if (mode_ == Mode::Inline || !thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return in_flight_ == 0 && idle(); });
}

void SaveWriter::finish() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    std::unique_lock lock(mutex_);
    mode_ = Mode::Inline;
    // Every failed text gets one more try; a follower's after its leader's.
    for (auto& f : files_) retry(*f);
    pump(lock);
}

bool SaveWriter::last_write_ok(FileId id) const {
    std::lock_guard lock(mutex_);
    return files_.at(static_cast<std::size_t>(id))->last_ok.load();
}

}  // namespace ardessa
