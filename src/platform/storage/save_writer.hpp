// The one writer of the game's files. The frame thread hands it the whole new
// text of a file and goes on at once; a thread of its own replaces the file
// on disk (see durable_file.hpp), so no frame ever waits on the disk.
//
// - Texts for one file are written in the order they were handed over. A
//   text handed over while an earlier one is still waiting replaces it:
//   every text is a whole state of the file, so the newer one holds all the
//   older one did, and each state on disk is one the game was really in.
// - A file may follow another (the save follows the record of games, its
//   journal): each of its texts is written only once everything handed
//   over for the file it follows before that text is on disk, so the save
//   never counts a game the record does not hold. While the followed file's
//   last write has failed, the follower's texts are held; each new text for
//   the follower tries the failed one again first.
// - A follower's text that may be written goes ahead of its leader's next
//   text, and the follower's text waiting when a leader's text goes to the
//   disk is kept beside any newer one, to go right after it: records handed
//   over faster than the disk writes them never hold the save back by more
//   than a write or two, and a save that needs no record (a fresh install's
//   first) never waits behind one handed over after it.
// - Otherwise, when texts for several files wait, the file added first goes
//   first.
// - A write that fails keeps its text; it is tried again with the next text
//   for that file (which holds it too), and once more when the writer
//   finishes.
// - finish() (and the destructor) writes everything still waiting before it
//   returns: the app calls it on its way out.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/file_system.hpp"

namespace ardessa {

class SaveWriter {
public:
    enum class Mode {
        Background,  // a thread of its own does every write
        Inline,      // each write happens in submit(), on the caller's thread
    };
    using FileId = int;

    explicit SaveWriter(Mode mode = Mode::Background, FileSystem& fs = posix_file_system());
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    FileSystem& file_system() const { return fs_; }

    // A file this writer will write; `real` must not be a link.
    FileId add_file(std::filesystem::path real, mode_t mode);
    // From now on `file`'s texts wait until every text handed over for
    // `leader` is on disk (see above). A leader follows nobody.
    void follow(FileId file, FileId leader);
    // The whole new text of the file. Returns at once in Background mode.
    void submit(FileId file, std::string text);
    // Waits until every text handed over so far has been written, has
    // failed, or is held behind a failed one it follows.
    void flush();
    // Writes what is waiting (and retries what failed), then stops the
    // thread; later texts are written inline.
    void finish();

    // Whether the last write of that file reached the disk (true before any;
    // false while its newest text is held behind a failed one).
    bool last_write_ok(FileId file) const;
    // Texts handed over, and writes done, since the start (for benchmarks and tests).
    std::uint64_t submitted() const { return submitted_.load(); }
    std::uint64_t writes() const { return writes_.load(); }

private:
    // A whole text of a file, and its number: for a leader, the count of its
    // texts handed over up to this one; for a follower, the number of the
    // leader's text that must be on disk before it.
    struct Text {
        std::string body;
        std::uint64_t number = 0;
    };
    struct File {
        std::filesystem::path real;
        mode_t mode;
        std::optional<Text> waiting;  // the newest text not yet on disk
        // A follower's older text, kept to go right after the leader's text
        // it needs (on its way to the disk) while a newer one waits.
        std::optional<Text> early;
        std::optional<Text> failed;  // the text of a failed write, until a newer one comes
        std::uint64_t writing_number = 0;
        bool writing = false;       // its text is on its way to the disk now
        std::uint64_t handed = 0;   // a leader's texts handed over so far
        std::uint64_t on_disk = 0;  // the number of a leader's newest text on disk
        bool failing = false;       // said once in the log, until a write works again
        bool held_told = false;     // the hold behind a failed leader, said once
        int leader = -1;            // the file whose texts must be on disk first
        std::atomic<bool> last_ok{true};
    };
    void run();
    // The next file whose text may be written now (`early`: its early
    // text); nullptr for none.
    File* next_ready(bool& early);
    // Whether a text of `f` that needs the leader's text `needs` must stay
    // behind it for now.
    bool blocked(const File& f, std::uint64_t needs) const;
    // Whether the text `t` of `f` waits behind a leader whose write failed.
    bool held(const File& f, const Text& t) const;
    bool idle() const;
    // Writes every text that may be written, one after the other; the lock
    // is let go during each write.
    void pump(std::unique_lock<std::mutex>& lock);
    // A failed text of `f` waits again, to be tried once more.
    static void retry(File& f);

    FileSystem& fs_;
    Mode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<File>> files_;
    int in_flight_ = 0;  // texts taken by the thread and not yet written
    bool stopping_ = false;
    std::atomic<std::uint64_t> submitted_{0};
    std::atomic<std::uint64_t> writes_{0};
    std::thread thread_;
};

}  // namespace ardessa
