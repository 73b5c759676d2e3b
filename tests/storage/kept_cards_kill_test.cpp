// The multi-card screen's cards file killed at any step of its replacement
// (the new text written and not yet renamed over the old, among others):
// the next launch reads the old cards or the new ones, whole, clears what
// the killed write left, and writes again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/file_system.hpp"
#include "platform/storage/own_file.hpp"
#include "platform/storage/save_writer.hpp"
#include "play/kept_cards.hpp"
#include "support/harness.hpp"
#include "support/wait_child.hpp"

namespace ardessa {
namespace {

// The real calls until the one numbered `kill_at`, where the process is
// killed before the call is made.
class KillingFileSystem final : public ForwardingFileSystem {
public:
    explicit KillingFileSystem(int kill_at) : kill_at_(kill_at) {}
    int open(const char* p, int f, mode_t m) override { return step(), ForwardingFileSystem::open(p, f, m); }
    ssize_t write(int fd, const void* b, std::size_t n) override {
        return step(), ForwardingFileSystem::write(fd, b, n);
    }
    int fsync(int fd) override { return step(), ForwardingFileSystem::fsync(fd); }
    int close(int fd) override { return step(), ForwardingFileSystem::close(fd); }
    int fchmod(int fd, mode_t m) override { return step(), ForwardingFileSystem::fchmod(fd, m); }
    int rename(const char* a, const char* b) override { return step(), ForwardingFileSystem::rename(a, b); }
    int unlink(const char* p) override { return step(), ForwardingFileSystem::unlink(p); }
    int mkostemp(char* t, int f) override { return step(), ForwardingFileSystem::mkostemp(t, f); }
    void arm() { armed_ = true; }

private:
    void step() {
        if (armed_ && ++calls_ == kill_at_) ::raise(SIGKILL);
    }
    int kill_at_;
    int calls_ = 0;
    bool armed_ = false;
};

KeptCards cards(int bet, int first) {
    KeptCards k;
    k.bet = bet;
    for (int i = 0; i < kMaxCards; ++i) {
        Card c;
        for (int j = 0; j < 5; ++j) c.marks[static_cast<std::size_t>(1 + (first + i + 13 * j) % 80)] = 1;
        c.spots = 5;
        k.cards.push_back(c);
    }
    return k;
}

// One write of new cards over the old: exits 0 once it has run its course,
// unless killed at file call `kill_at` before that.
[[noreturn]] void write_once(const std::filesystem::path& path, int kill_at) {
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    KillingFileSystem files(kill_at);
    SaveWriter writer(SaveWriter::Mode::Inline, files);
    OwnFile file(path, &writer, "the cards", kKeptCardsLargest);
    (void)file.read();
    files.arm();
    file.write(kept_cards_text(cards(7, 40)));
    ::_exit(0);
}

int temps_in(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with(kKeptCardsFile) && e.path().filename() != kKeptCardsFile) ++n;
    return n;
}

TEST(KeptCardsKill, AWriteKilledAtAnyStepLeavesTheOldCardsOrTheNewAndTheNextLaunchWritesAgain) {
    test::TempDir dir;
    const auto path = dir.path() / kKeptCardsFile;
    const std::string old_text = kept_cards_text(cards(3, 0)), new_text = kept_cards_text(cards(7, 40));
    int killed = 0, left_temps = 0;
    bool finished = false;
    for (int kill_at = 1; !finished && kill_at < 40; ++kill_at) {
        SCOPED_TRACE("killed at file call " + std::to_string(kill_at));
        test::write_file(path, old_text);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) write_once(path, kill_at);
        const int status = test::wait_child(pid);
        ASSERT_NE(status, -1);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            finished = true;
            EXPECT_EQ(test::read_file(path), new_text);
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ++killed;
        left_temps += temps_in(dir.path()) > 0 ? 1 : 0;

        // The next launch: the old cards or the new, whole.
        SaveWriter writer(SaveWriter::Mode::Inline);
        OwnFile next(path, &writer, "the cards", kKeptCardsLargest);
        const std::optional<std::string> text = next.read();
        ASSERT_TRUE(text);
        std::string why;
        const std::optional<KeptCards> kept = parse_kept_cards(*text, why);
        ASSERT_TRUE(kept) << why;
        EXPECT_TRUE(*kept == cards(3, 0) || *kept == cards(7, 40));
        EXPECT_EQ(temps_in(dir.path()), 0);
        next.write(kept_cards_text(cards(9, 20)));
        EXPECT_EQ(test::read_file(path), kept_cards_text(cards(9, 20)));
    }
    EXPECT_TRUE(finished) << "the write never ran its course";
    EXPECT_GE(killed, 4);  // the temporary file made, written, flushed, renamed
    EXPECT_GT(left_temps, 0) << "no kill fell between the new text on disk and its rename";
}

}  // namespace
}  // namespace ardessa
