// A save killed at any instant leaves the old file or the new one, whole.
// A child process saves groups in a loop and is killed at each step of its
// first saves in turn; each time the file must load with every key of the
// group from one save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/storage/file_system.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

// The keys of one group, spread over the file: a partial write would leave
// the first ones new and the last ones old (or missing).
const SaveValue kGroupShape[] = {
    {"prefs", "firstlaunch", 0}, {"fakemoney", "credit", 0}, {"fakemoney", "wins", 0},
    {"stats", "ball2", 0},       {"stats", "ball10h10", 0},
};

std::string seed_text() {
    std::string t = "; kept through every save\n[prefs]\nfirstlaunch=0\n[fakemoney]\ncredit=0\nwins=0\n";
    // Enough text that one save spans many pages of the file.
    for (int i = 0; i < 3000; ++i) t += "; filler line " + std::to_string(i) + " ..................................\n";
    t += "[stats]\nball2=0\nball10h10=0\n; the end\n";
    return t;
}

// The real calls, until the one numbered `kill_at` (counted from the first
// save on): there the process is killed, before the call or, for a write,
// halfway through its bytes. Every step of a save is reached this way,
// whatever the machine's speed.
class KillingFileSystem final : public ForwardingFileSystem {
public:
    KillingFileSystem(int kill_at, bool half_write) : kill_at_(kill_at), half_write_(half_write) {}
    void arm() { armed_ = true; }

    int open(const char* p, int f, mode_t m) override { return step(), ForwardingFileSystem::open(p, f, m); }
    ssize_t write(int fd, const void* b, std::size_t n) override {
        if (armed_ && calls_ + 1 == kill_at_ && half_write_ && n > 1) {
            ForwardingFileSystem::write(fd, b, n / 2);
            ::raise(SIGKILL);
        }
        step();
        return ForwardingFileSystem::write(fd, b, n);
    }
    int fsync(int fd) override { return step(), ForwardingFileSystem::fsync(fd); }
    int close(int fd) override { return step(), ForwardingFileSystem::close(fd); }
    int fchmod(int fd, mode_t m) override { return step(), ForwardingFileSystem::fchmod(fd, m); }
    int rename(const char* a, const char* b) override { return step(), ForwardingFileSystem::rename(a, b); }
    int link(const char* a, const char* b) override { return step(), ForwardingFileSystem::link(a, b); }
    int unlink(const char* p) override { return step(), ForwardingFileSystem::unlink(p); }
    int mkostemp(char* t, int f) override { return step(), ForwardingFileSystem::mkostemp(t, f); }

private:
    void step() {
        if (armed_ && ++calls_ == kill_at_) ::raise(SIGKILL);
    }
    int kill_at_;
    bool half_write_;
    bool armed_ = false;
    int calls_ = 0;
};

[[noreturn]] void save_forever(const std::filesystem::path& path, int kill_at, bool half_write) {
    // Silence the log of hundreds of launches.
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    KillingFileSystem files(kill_at, half_write);
    SaveWriter writer(SaveWriter::Mode::Inline, files);
    IniStorage s(path, writer);
    double generation = s.read("stats", "ball2");
    files.arm();
    for (;;) {
        generation += 1;
        SaveValue group[std::size(kGroupShape)];
        for (std::size_t i = 0; i < std::size(group); ++i)
            group[i] = {kGroupShape[i].section, kGroupShape[i].key, generation};
        s.write_group(group);
    }
}

// The child's end, waited for 60 s at most (then killed): its wait status,
// or -1 when it had to be killed.
int wait_child(pid_t pid) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        struct timespec pause {
            0, 2'000'000
        };
        ::nanosleep(&pause, nullptr);
    }
    return status;
}

// The file calls killed at: the first few saves' every one, each write
// both before it and halfway through.
constexpr int kCallsKilledAt = 30;

TEST(AtomicSave, AKilledSaveLeavesEveryKeyOfAGroupFromOneSave) {
    test::TempDir dir;
    const auto path = dir.path() / "savedata.ini";
    test::write_file(path, seed_text());

    double last = 0;
    int kills = 0, leftovers = 0;
    for (int round = 0; round < 2 * kCallsKilledAt; ++round) {
        const int kill_at = 1 + round / 2;
        const bool half_write = round % 2 == 1;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) save_forever(path, kill_at, half_write);
        const int status = wait_child(pid);
        ASSERT_NE(status, -1) << "round " << round << ": the saving process never reached file call " << kill_at;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the saving process ended otherwise (status " << status << ")";
        ++kills;
        const auto temps = [&] {
            int n = 0;
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                if (e.path().filename().string().starts_with("savedata.ini.tmp")) ++n;
            return n;
        };
        if (temps() > 0) ++leftovers;

        // The next launch, which clears what the killed save left.
        IniStorage check(path);
        ASSERT_TRUE(check.loaded());
        ASSERT_EQ(temps(), 0) << "round " << round;
        const double generation = check.read("stats", "ball2");
        for (const auto& k : kGroupShape) {
            ASSERT_TRUE(check.contains(k.section, k.key)) << "round " << round << ": " << k.key << " missing";
            ASSERT_EQ(check.read(k.section, k.key), generation) << "round " << round << ": " << k.key;
        }
        ASSERT_GE(generation, last) << "round " << round << ": an older save came back";
        last = generation;
        const std::string text = test::read_file(path);
        ASSERT_EQ(text.rfind("; kept through every save\n", 0), 0u);
        ASSERT_NE(text.find("; filler line 2999 "), std::string::npos);
        ASSERT_NE(text.find("; the end\n"), std::string::npos);
    }
    EXPECT_EQ(kills, 2 * kCallsKilledAt);
    EXPECT_GT(last, 2) << "few saves ever completed: the kills missed the later steps";
    EXPECT_GT(leftovers, 0) << "no kill fell between a save's temporary file and its rename";
    RecordProperty("kills", kills);
    RecordProperty("saves", static_cast<int>(last));
    RecordProperty("leftover_temps", leftovers);
}

}  // namespace
}  // namespace ardessa
