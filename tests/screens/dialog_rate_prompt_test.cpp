// The rate prompt: due on the launch that brings the counter to 5, it
// freezes the title screen until YES or NO, which count once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "build_settings.hpp"
#include "screens/palette.hpp"
#include "screens/title/rate_prompt.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

HarnessOptions prompt_due(const std::string& platform = "linux", const std::string& extra = "") {
    HarnessOptions o;
    o.platform = platform;
    o.save_text = "[prefs]\nfirstlaunch=4\n" + extra;
    return o;
}

bool draws_text(const Harness& h, const std::string& text) {
    const auto& d = h.draw();
    return std::any_of(d.begin(), d.end(),
                       [&](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Text && c.name == text; });
}

const DrawCommand* text_named(const Harness& h, const std::string& text) {
    for (const auto& c : h.draw())
        if (c.kind == DrawCommand::Kind::Text && c.name == text) return &c;
    return nullptr;
}

// Launch with the prompt due and run until it has opened.
void open_prompt(Harness& h) {
    h.frames(30);
    ASSERT_NE(h.find("MessageBox2"), nullptr);
    h.take_sounds();
    h.take_urls();
}

bool prompt_gone(Harness& h) { return !h.find("MessageBox2") && !h.find("YesButton") && !h.find("NoButton"); }

TEST(RatePrompt, OpensHalfASecondAfterLaunchAndFreezesTheTitleScreen) {
    Harness h(prompt_due());
    EXPECT_EQ(h.stored("prefs", "firstlaunch"), 5);
    h.frames(29);
    EXPECT_EQ(h.find("MessageBox2"), nullptr);
    EXPECT_TRUE(draws_text(h, settings::kFooterText));
    h.frames(1);
    struct Place {
        const char* name;
        double x, y;
    } places[] = {{"MessageBox2", 480, 320}, {"YesButton", 420, 445}, {"NoButton", 540, 445}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const Object* o = h.find(p.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->x, p.x);
        EXPECT_EQ(o->y, p.y);
        EXPECT_FALSE(o->suspended());
        EXPECT_EQ(h.room().count(p.name), 1);
    }
    for (const Object* o : h.room().objects()) {
        const bool prompt = o->name() == "MessageBox2" || o->name() == "YesButton" || o->name() == "NoButton";
        EXPECT_EQ(o->suspended(), !prompt) << o->name();
    }
    EXPECT_FALSE(draws_text(h, settings::kFooterText));
    for (const auto& c : h.draw()) EXPECT_NE(c.name, "Play") << "a frozen control is still drawn";
    EXPECT_TRUE(h.music_playing());
}

TEST(RatePrompt, DrawsItsTextsAndButtons) {
    Harness h(prompt_due());
    open_prompt(h);
    struct Case {
        const char* text;
        double x, y;
    } cases[] = {
        {"RATE ARDESSA", 480, 170},
        {"We would greatly appreciate it if you\ncould Rate and/or Review\nArdessa on the App Store.\n"
         "Either way you will not be prompted\nanymore for a Rating.\n\nWould you like to Rate this game?",
         480, 210},
        {"YES", 420, 432},
        {"NO", 540, 432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawCommand* t = text_named(h, c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->y, c.y);
        EXPECT_EQ(t->font, Font::Body);
        EXPECT_EQ(t->align, Align::Center);
        EXPECT_EQ(t->color, palette::kDialogText);
    }
    // The dialog first, then its buttons on it, each under its label.
    std::vector<std::string> order;
    for (const auto& c : h.draw())
        if (c.name == "MessageBox2" || c.name == "YesButton" || c.name == "NoButton" || c.name == "YES" ||
            c.name == "NO" || c.name == "RATE ARDESSA")
            order.push_back(c.name);
    EXPECT_EQ(order, (std::vector<std::string>{"MessageBox2", "RATE ARDESSA", "YesButton", "YES", "NoButton", "NO"}));
}

TEST(RatePrompt, BackAndTouchesBehindItDoNothing) {
    Harness h(prompt_due());
    open_prompt(h);
    h.back();
    h.touch("Play");
    h.touch("Info");
    h.touch(480, 605);
    h.frames(1);
    h.back();
    h.frames(5);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_FALSE(h.end_requested());
    EXPECT_TRUE(h.take_sounds().empty());
    EXPECT_NE(h.find("MessageBox2"), nullptr);
    EXPECT_TRUE(h.music_playing());
}

TEST(RatePrompt, YesOpensThePageOfTheRunningPlatform) {
    struct Case {
        const char* platform;
        std::string url;  // empty: none
    } cases[] = {
        {"android", settings::kRatePageAndroid},
        {"ios", settings::kRatePageIos},
        {"macos", settings::kRatePageMacos},
        {"windowsphone", settings::kRatePageWindows},
        {"windows8", settings::kRatePageWindows},
        {"linux", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        Harness h(prompt_due(c.platform));
        open_prompt(h);
        h.touch("YesButton");
        h.frames(1);
        const auto urls = h.take_urls();
        if (c.url.empty())
            EXPECT_TRUE(urls.empty());
        else
            EXPECT_EQ(urls, std::vector<std::string>{c.url});
        EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
        EXPECT_TRUE(prompt_gone(h));
        // Everything behind works again at once.
        for (const Object* o : h.room().objects()) EXPECT_FALSE(o->suspended()) << o->name();
        EXPECT_TRUE(draws_text(h, settings::kFooterText));
        h.touch("Play");
        EXPECT_TRUE(h.run_until_room("StatsRoom", 1));
    }
}

TEST(RatePrompt, NoOpensNothingAndBackWorksAgainAtOnce) {
    for (const char* platform : {"android", "ios", "linux"}) {
        SCOPED_TRACE(platform);
        Harness h(prompt_due(platform));
        open_prompt(h);
        h.touch("NoButton");
        h.frames(1);
        EXPECT_TRUE(h.take_urls().empty());
        EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
        EXPECT_TRUE(prompt_gone(h));
        EXPECT_TRUE(draws_text(h, settings::kFooterText));
        EXPECT_TRUE(h.music_playing());
        h.back();
        h.frames(1);
        // An app on iOS may not close itself; everywhere else Back ends it.
        EXPECT_EQ(h.end_requested(), std::string(platform) != "ios");
    }
}

TEST(RatePrompt, AnswersAreSilentWithSoundOff) {
    for (const char* answer : {"YesButton", "NoButton"}) {
        SCOPED_TRACE(answer);
        Harness h(prompt_due("android", "sound=2\n"));
        open_prompt(h);
        h.touch(answer);
        h.frames(1);
        EXPECT_TRUE(h.take_sounds().empty());
        EXPECT_TRUE(prompt_gone(h));
    }
}

TEST(RatePrompt, AnAnswerCountsOnceEvenWithTwoFingers) {
    struct Case {
        const char* name;
        std::vector<std::string> first;  // touched in this order in one frame
        std::size_t urls;
    } cases[] = {
        {"yes then no", {"YesButton", "NoButton"}, 1},
        {"no then yes", {"NoButton", "YesButton"}, 0},
        {"yes twice", {"YesButton", "YesButton"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(prompt_due("android"));
        open_prompt(h);
        for (const auto& name : c.first) h.touch(name);
        h.frames(1);
        EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
        EXPECT_EQ(h.take_urls().size(), c.urls);
        EXPECT_TRUE(prompt_gone(h));
        EXPECT_EQ(h.room().name(), "GameStart");
        h.frames(2);
        EXPECT_TRUE(h.take_sounds().empty());
    }
}

TEST(RatePrompt, ASecondFingerOnTheDialogNeverReachesAControlBehindIt) {
    Harness h(prompt_due("linux"));
    open_prompt(h);
    h.touch("YesButton");
    h.touch(540, 430);  // on NO, where Play stands behind the dialog
    h.frames(1);
    EXPECT_EQ(h.room().name(), "GameStart");
    EXPECT_EQ(h.take_sounds(), std::vector<std::string>{"MenuSelect"});
    h.frames(1);
    EXPECT_EQ(h.room().name(), "GameStart");
}

TEST(RatePrompt, OnlyOneCanEverBeOpen) {
    Harness h(prompt_due());
    open_prompt(h);
    open_rate_prompt(h.room());
    h.frames(1);
    for (const char* name : {"MessageBox2", "YesButton", "NoButton"}) EXPECT_EQ(h.room().count(name), 1) << name;
    h.touch("NoButton");
    h.frames(1);
    EXPECT_TRUE(prompt_gone(h));
    for (const Object* o : h.room().objects()) EXPECT_FALSE(o->suspended()) << o->name();
}

TEST(RatePrompt, OnlyTheLaunchThatCountsToFiveOpensIt) {
    struct Case {
        const char* save;
        double stored;
    } cases[] = {
        {"[prefs]\nfirstlaunch=5\n", 6},
        {"[prefs]\nfirstlaunch=3\n", 4},
        {"[prefs]\nfirstlaunch=0\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        HarnessOptions o;
        o.save_text = c.save;
        Harness h(o);
        EXPECT_EQ(h.stored("prefs", "firstlaunch"), c.stored);
        h.frames(120);
        EXPECT_EQ(h.find("MessageBox2"), nullptr);
    }
}

TEST(RatePrompt, BackWithinTheHalfSecondEndsTheAppWithNoPrompt) {
    Harness h(prompt_due());
    h.frames(10);
    h.back();
    h.frames(40);
    EXPECT_TRUE(h.end_requested());
    EXPECT_EQ(h.find("MessageBox2"), nullptr);
}

TEST(RatePrompt, LeavingWithinTheHalfSecondLosesThePromptForGood) {
    Harness h(prompt_due());
    h.frames(10);
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom", 1));
    h.frames(40);
    EXPECT_EQ(h.find("MessageBox2"), nullptr);
    h.touch("Return");
    ASSERT_TRUE(h.run_until_room("GameStart", 1));
    h.frames(60);
    EXPECT_EQ(h.find("MessageBox2"), nullptr);

    h.restart();
    EXPECT_EQ(h.stored("prefs", "firstlaunch"), 6);
    h.frames(60);
    EXPECT_EQ(h.find("MessageBox2"), nullptr);
}

}  // namespace
}  // namespace ardessa::test
