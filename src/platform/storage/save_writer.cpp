#include "platform/storage/save_writer.hpp"

#include <pthread.h>
#include <signal.h>

#include "platform/log.hpp"
#include "platform/storage/durable_file.hpp"

namespace ardessa {

SaveWriter::SaveWriter(Mode mode, FileSystem& fs) : fs_(fs), mode_(mode) {
    if (mode_ != Mode::Background) return;
    // The thread takes no signals: a quit signal must reach the thread that
    // runs the game (and interrupt a read it is blocked in), never this one.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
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
    if (!f.has_failed || f.has_waiting) return;
    f.waiting = std::move(f.failed);
    f.failed.clear();
    f.has_failed = false;
    f.has_waiting = true;
}

bool SaveWriter::blocked(const File& f) const {
    if (f.leader < 0) return false;
    const File& l = *files_[static_cast<std::size_t>(f.leader)];
    return l.has_waiting || l.has_failed || l.writing;
}

bool SaveWriter::held(const File& f) const {
    if (f.leader < 0) return false;
    const File& l = *files_[static_cast<std::size_t>(f.leader)];
    return l.has_failed && !l.has_waiting && !l.writing;
}

SaveWriter::File* SaveWriter::next_ready() {
    for (auto& f : files_)
        if (f->has_waiting && !f->writing && !blocked(*f)) return f.get();
    return nullptr;
}

bool SaveWriter::idle() const {
    for (const auto& f : files_)
        if (f->writing || (f->has_waiting && !held(*f))) return false;
    return true;
}

void SaveWriter::submit(FileId id, std::string text) {
    submitted_.fetch_add(1);
    std::unique_lock lock(mutex_);
    File& f = *files_.at(static_cast<std::size_t>(id));
    f.failed.clear();  // the new text holds all that one did
    f.has_failed = false;
    f.waiting = std::move(text);
    f.has_waiting = true;
    // A text held behind a failed leader: the leader's text is tried again.
    if (f.leader >= 0) retry(*files_[static_cast<std::size_t>(f.leader)]);
    if (mode_ == Mode::Inline) {
        pump(lock);
        return;
    }
    lock.unlock();
    wake_.notify_one();
}

void SaveWriter::pump(std::unique_lock<std::mutex>& lock) {
    // Looked for afresh after every write: a text handed over meanwhile for
    // a leader goes ahead of its followers.
    while (File* next = next_ready()) {
        File& f = *next;
        std::string text = std::move(f.waiting);
        f.waiting.clear();
        f.has_waiting = false;
        f.writing = true;
        lock.unlock();
        std::string error;
        const bool ok = replace_file(fs_, f.real, text, f.mode, error);
        writes_.fetch_add(1);
        lock.lock();
        f.writing = false;
        f.last_ok = ok;
        if (ok) {
            if (f.failing) log_info("saving to " + f.real.string() + " works again");
            f.failing = false;
            continue;
        }
        // Kept for one more try, unless a newer text comes first.
        if (!f.has_waiting) {
            f.failed = std::move(text);
            f.has_failed = true;
        }
        if (!f.failing)
            log_error("cannot save " + f.real.string() + " (" + error +
                      "); the values stay in memory and the next save tries again");
        f.failing = true;
        for (auto& other : files_) {
            if (!other->has_waiting || !held(*other)) continue;
            other->last_ok = false;
            if (!other->held_told)
                log_error("not saving " + other->real.string() + " until " + f.real.string() +
                          " can be written, so that the two never disagree");
            other->held_told = true;
        }
    }
    for (auto& f : files_)
        if (!f->has_waiting) f->held_told = false;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || next_ready() != nullptr; });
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
