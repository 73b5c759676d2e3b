#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace ardessa::test {

TEST(Harness, LaunchesOnTheTitleScreenAndReachesTheGame) {
    Harness h;
    EXPECT_EQ(h.room().name(), "GameStart");
    h.enter_game();
    EXPECT_EQ(h.room().name(), "ClassicRoom");
}

}  // namespace ardessa::test
