// A save killed at any instant leaves the old file or the new one, whole.
// A child process saves groups in a loop and is killed at each step of its
// first saves in turn; each time the file must load with every key of the
// group from one save.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/file_system.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"
#include "support/binary.hpp"
#include "support/wait_child.hpp"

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

// Ends this process at once, as a kill or a power cut would.
[[noreturn]] void die_now() {
#ifdef _WIN32
    ::TerminateProcess(::GetCurrentProcess(), test::kKilledStatus);
#else
    ::raise(SIGKILL);
#endif
    std::abort();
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
            die_now();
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
        if (armed_ && ++calls_ == kill_at_) die_now();
    }
    int kill_at_;
    bool half_write_;
    bool armed_ = false;
    int calls_ = 0;
};

[[noreturn]] void save_forever(const std::filesystem::path& path, int kill_at, bool half_write) {
#ifndef _WIN32
    // Silence the log of hundreds of launches.
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
#endif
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

#ifdef _WIN32
// Windows has no fork: the suite itself is started again to run this test,
// told by the environment to be the saving process.
constexpr const char* kSaverVariable = "ARDESSA_TEST_SAVE_FOREVER";

std::string this_program() {
    std::wstring name(32768, L'\0');
    name.resize(::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
    return test::arg(std::filesystem::path(name));
}
#endif

// A process that saves in a loop, killed at file call `kill_at`: its
// status, test::kKilledStatus when it was killed there, -1 when it had to
// be ended after 60 s.
int killed_saver(const std::filesystem::path& path, int kill_at, bool half_write) {
#ifdef _WIN32
    const test::BinaryRun r =
        test::run({{this_program(), "--gtest_filter=AtomicSave.AKilledSaveLeavesEveryKeyOfAGroupFromOneSave"},
                   {std::string(kSaverVariable) + "=" + std::to_string(kill_at) + (half_write ? "h" : "") + ":" +
                    test::arg(path)},
                   {},
                   {},
                   {},
                   60});
    return r.status == 124 ? -1 : r.status;
#else
    const pid_t pid = ::fork();
    if (pid < 0) return -2;
    if (pid == 0) save_forever(path, kill_at, half_write);
    const int status = test::wait_child(pid);
    if (status == -1) return -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return test::kKilledStatus;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
}

// The file calls killed at: the first few saves' every one, each write
// both before it and halfway through.
constexpr int kCallsKilledAt = 30;

TEST(AtomicSave, AKilledSaveLeavesEveryKeyOfAGroupFromOneSave) {
#ifdef _WIN32
    if (const char* saver = std::getenv(kSaverVariable)) {
        const std::string how(saver);
        const std::size_t colon = how.find(':');
        save_forever(std::filesystem::path(std::u8string(how.begin() + colon + 1, how.end())), std::atoi(saver),
                     how[colon - 1] == 'h');
    }
#endif
    test::TempDir dir;
    const auto path = dir.path() / "savedata.ini";
    test::write_file(path, seed_text());

    double last = 0;
    int kills = 0, leftovers = 0;
    for (int round = 0; round < 2 * kCallsKilledAt; ++round) {
        const int kill_at = 1 + round / 2;
        const bool half_write = round % 2 == 1;
        const int status = killed_saver(path, kill_at, half_write);
        ASSERT_NE(status, -1) << "round " << round << ": the saving process never reached file call " << kill_at;
        ASSERT_EQ(status, test::kKilledStatus)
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
