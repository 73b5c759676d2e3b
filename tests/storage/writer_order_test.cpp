// A game is saved, then recorded: whatever waits, the writer must never put
// the record on disk ahead of the save it follows, or a kill between them
// leaves a game recorded that the save knows nothing of (its stake taken,
// its result never counted). Found by the kill soak.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/save_writer.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

// The real calls; renames are noted in order, and the first waits until let go.
class NotingFileSystem final : public ForwardingFileSystem {
public:
    int rename(const char* from, const char* to) override {
        std::unique_lock lock(mutex_);
        renamed_.push_back(std::filesystem::path(to).filename().string());
        if (renamed_.size() == 1) {
            holding_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
        }
        return ForwardingFileSystem::rename(from, to);
    }

    void wait_held() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return holding_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> renamed() {
        std::lock_guard lock(mutex_);
        return renamed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> renamed_;
    bool holding_ = false, released_ = false;
};

TEST(WriterOrder, ASaveHandedOverWhileAnotherIsWrittenGoesAheadOfTheRecord) {
    test::TempDir dir;
    NotingFileSystem files;
    SaveWriter writer(SaveWriter::Mode::Background, files);
    const auto save = writer.add_file(dir.path() / "savedata.ini", 0644);
    const auto history = writer.add_file(dir.path() / "history.jsonl", 0644);

    writer.submit(save, "credit=490\n");  // START's stake, being written while the game ends
    files.wait_held();
    writer.submit(save, "credit=510\nwins=1\n");  // the settlement
    writer.submit(history, "game 1\n");           // then its record
    files.release();
    writer.flush();
    EXPECT_EQ(files.renamed(), (std::vector<std::string>{"savedata.ini", "savedata.ini", "history.jsonl"}));
}

TEST(WriterOrder, ASaveMergedWithTheNextStillGoesAheadOfTheRecord) {
    test::TempDir dir;
    NotingFileSystem files;
    SaveWriter writer(SaveWriter::Mode::Background, files);
    const auto save = writer.add_file(dir.path() / "savedata.ini", 0644);
    const auto history = writer.add_file(dir.path() / "history.jsonl", 0644);

    writer.submit(save, "credit=490\n");
    files.wait_held();
    writer.submit(save, "credit=510\nwins=1\n");
    writer.submit(history, "game 1\n");
    writer.submit(save, "credit=500\nwins=1\n");  // the next START, merged with the settlement
    files.release();
    writer.flush();
    EXPECT_EQ(files.renamed(), (std::vector<std::string>{"savedata.ini", "savedata.ini", "history.jsonl"}));
    EXPECT_EQ(test::read_file(dir.path() / "savedata.ini"), "credit=500\nwins=1\n");
}

TEST(WriterOrder, ARecordMergedWithTheNextWaitsForTheSaveOfItsGame) {
    test::TempDir dir;
    NotingFileSystem files;
    SaveWriter writer(SaveWriter::Mode::Background, files);
    const auto save = writer.add_file(dir.path() / "savedata.ini", 0644);
    const auto history = writer.add_file(dir.path() / "history.jsonl", 0644);

    writer.submit(save, "losses=1\n");  // game 1 settled, being written
    files.wait_held();
    writer.submit(history, "game 1\n");             // its record waits
    writer.submit(save, "losses=1\ncredit=490\n");  // START of game 2 waits too
    writer.submit(save, "losses=2\ncredit=490\n");  // game 2 settled: merged
    writer.submit(history, "game 1\ngame 2\n");     // its record: merged
    files.release();
    writer.flush();
    EXPECT_EQ(files.renamed(), (std::vector<std::string>{"savedata.ini", "savedata.ini", "history.jsonl"}));
}

}  // namespace
}  // namespace ardessa
