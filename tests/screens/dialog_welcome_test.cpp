// The welcome message: above the statistics screen, closed by a touch that
// makes no sound and reaches nothing beneath, and shown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_object.hpp"
#include "screens/palette.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

// A control lying under the message, created after it, counting its touches.
class Probe final : public Control {
public:
    Probe() : Control("Probe") { set_sprite("MessageBox"); }
    void on_touch() override { ++touches; }
    void on_draw(DrawList&) override {}
    int touches = 0;
};

class WelcomeMessage : public ::testing::Test {
protected:
    WelcomeMessage() {
        h.touch("Play");
        EXPECT_TRUE(h.run_until_room("StatsRoom"));
        h.take_sounds();
    }
    Harness h;
};

TEST_F(WelcomeMessage, ShowsItsImageAndTextsAboveTheRecord) {
    const Object* box = h.find("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 480);
    EXPECT_EQ(box->y, 340);
    const auto& d = h.draw();
    const auto image = std::find_if(d.begin(), d.end(), [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Sprite && c.name == "MessageBox";
    });
    ASSERT_NE(image, d.end());
    EXPECT_EQ(image->x, 480);
    EXPECT_EQ(image->y, 340);
    // Every text of the record is drawn before the image that covers it.
    const auto record = std::find_if(d.begin(), d.end(), [](const DrawCommand& c) { return c.name == "WIN/LOSS:"; });
    ASSERT_NE(record, d.end());
    EXPECT_LT(record - d.begin(), image - d.begin());
    for (auto it = d.begin(); it != image; ++it)
        EXPECT_NE(it->name.find("Welcome"), 0u) << "a welcome text lies under the image";

    struct Case {
        const char* text;
        double y;
    } cases[] = {
        {"Welcome to ARDESSA!", 250},
        {"As a newcomer we are granting you\n$500 of fake credits to play with!\n"
         "If you run out of credits the game\nwill automatically give you more!",
         300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = std::find_if(image, d.end(), [&](const DrawCommand& x) { return x.name == c.text; });
        ASSERT_NE(t, d.end());
        EXPECT_EQ(t->x, 480);
        EXPECT_EQ(t->y, c.y);
        EXPECT_EQ(t->font, Font::Body);
        EXPECT_EQ(t->align, Align::Center);
        EXPECT_EQ(t->color, palette::kDialogText);
    }
}

TEST_F(WelcomeMessage, ATouchClosesItSilentlyAndReachesNothingBeneath) {
    ASSERT_EQ(h.state().sound, 1);
    Probe& probe = h.room().create<Probe>(480, 340);
    h.frames(1);
    h.touch("MessageBox");
    h.frames(1);
    EXPECT_EQ(h.find("MessageBox"), nullptr);
    EXPECT_EQ(probe.touches, 0);
    EXPECT_TRUE(h.take_sounds().empty());
    for (const auto& c : h.draw()) EXPECT_EQ(c.name.find("Welcome"), std::string::npos);
    // Once it is gone the same point reaches what lies beneath.
    h.touch(480, 340);
    h.frames(1);
    EXPECT_EQ(probe.touches, 1);
}

TEST_F(WelcomeMessage, ItFreezesNothingBehindIt) {
    for (const Object* o : h.room().objects()) EXPECT_FALSE(o->suspended()) << o->name();
    h.touch("Go");
    EXPECT_TRUE(h.run_until_room("ClassicRoom", 2));
}

TEST_F(WelcomeMessage, BackWhileItShowsGoesHomeAndItNeverReturns) {
    ASSERT_NE(h.find("MessageBox"), nullptr);
    h.back();
    h.frames(1);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_TRUE(h.take_sounds().empty());
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    EXPECT_EQ(h.find("MessageBox"), nullptr);
    h.restart();
    h.frames(1);
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    EXPECT_EQ(h.find("MessageBox"), nullptr);
    EXPECT_EQ(h.state().credit, 500);
}

}  // namespace
}  // namespace ardessa::test
