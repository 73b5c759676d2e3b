// Store pages go to the system's opener; a failure is logged, never fatal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sdl/sdl_links.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

TEST(SdlLinks, TheAddressReachesTheSystemOpener) {
    TempDir dir;
    const auto opened = dir.path() / "opened";
    const auto opener = dir.path() / "xdg-open";
    write_file(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.string() + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", (dir.path().string() + ":" + old_path).c_str(), 1);

    SdlLinks links;
    links.open_url("market://details?id=com.ardessa.keno");
    // The opener runs on its own: polled for, a minute at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (read_file(opened).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::setenv("PATH", old_path.c_str(), 1);
    EXPECT_EQ(read_file(opened), "market://details?id=com.ardessa.keno\n");
}

}  // namespace
}  // namespace ardessa::test
