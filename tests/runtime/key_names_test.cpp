// The keys as scripts and the page name them: every key's name reads back
// as that key, the square brackets are Page Up and Page Down, and a Shift
// digit types no digit but falls back to its plain one.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/input.hpp"

namespace ardessa {
namespace {

TEST(KeyNames, EveryNameReadsBackAndShiftDigitsAreTheirOwn) {
    for (int i = static_cast<int>(Key::Space); i <= static_cast<int>(Key::PageDown); ++i) {
        const Key k = static_cast<Key>(i);
        SCOPED_TRACE(key_name(k));
        EXPECT_NE(std::string(key_name(k)), "other");
        EXPECT_EQ(key_from_name(key_name(k)), k);
    }
    struct Case {
        const char* name;
        Key key;
        int digit;
        Key plain;
    } cases[] = {
        {"1", Key::One, 1, Key::One},
        {"0", Key::Zero, 0, Key::Zero},
        {"shift+1", Key::ShiftOne, -1, Key::One},
        {"shift+5", Key::ShiftFive, -1, Key::Five},
        {"shift+0", Key::ShiftZero, -1, Key::Zero},
        {"pageup", Key::PageUp, -1, Key::PageUp},
        {"[", Key::PageUp, -1, Key::PageUp},
        {"]", Key::PageDown, -1, Key::PageDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(key_from_name(c.name), c.key);
        EXPECT_EQ(digit_of(c.key), c.digit);
        EXPECT_EQ(unshifted(c.key), c.plain);
    }
    EXPECT_EQ(key_from_name("shift+x"), std::nullopt);
    EXPECT_EQ(key_from_name("shift+"), std::nullopt);
}

}  // namespace
}  // namespace ardessa
