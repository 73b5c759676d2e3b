// The runtime's frame contract: timers, touch routing, deferred removal,
// leaving a room, entry order and suspension.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/runtime/access.hpp"
#include "platform/runtime/room.hpp"
#include "platform/services.hpp"
#include "support/null_storage.hpp"

namespace ardessa {
namespace {

using test::NullStorage;

// A host that records what happens, frame by frame.
class TestHost final : public RoomHost {
public:
    TestHost() : services_{audio_, storage_, links_, app_, "linux"} {}
    Services& services() override { return services_; }
    long long frame() const override { return frame_; }
    bool leaving() const override { return leaving_; }
    // A catalogue of the runtime's own: the room knows images only through its host.
    const SpriteInfo* sprite_info(std::string_view name) const override {
        static const SpriteInfo kImages[] = {
            {"Box", 1, 40, 42, 0, 0}, {"Six", 6, 260, 84, 0, 0}, {"Icon", 1, 64, 64, 0, 0}, {"Wide", 4, 220, 70, 0, 0}};
        for (const auto& i : kImages)
            if (i.name == name) return &i;
        return nullptr;
    }

    void run(Room& room, FrameInput input = {}) {
        ++frame_;
        room.run_frame(input);
    }

    long long frame_ = 0;
    bool leaving_ = false;
    std::vector<std::string> log;

private:
    HeadlessAudio audio_;
    NullStorage storage_;
    HeadlessLinks links_;
    HeadlessApp app_;
    Services services_;
};

TestHost* g_host = nullptr;

// An object whose handlers are set by the test.
class Probe : public Object {
public:
    explicit Probe(std::string name, bool touchable = false) : Object(std::move(name)), touchable_(touchable) {
        set_sprite("Box");  // 40 x 42, origin top-left
    }
    std::function<void(Probe&)> created, step, touched;
    std::function<void(Probe&, int)> timer;

    void on_create() override {
        if (created) created(*this);
    }
    void on_step() override {
        g_host->log.push_back(name() + ".step@" + std::to_string(g_host->frame()));
        if (step) step(*this);
    }
    void on_touch() override {
        g_host->log.push_back(name() + ".touch@" + std::to_string(g_host->frame()));
        if (touched) touched(*this);
    }
    void on_timer(int id) override {
        g_host->log.push_back(name() + ".timer" + std::to_string(id) + "@" + std::to_string(g_host->frame()));
        if (timer) timer(*this, id);
    }
    bool takes_touches() const override { return touchable_; }

private:
    bool touchable_;
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { g_host = &host; }
    void TearDown() override { g_host = nullptr; }

    std::vector<long long> fires(const std::string& what) const {
        std::vector<long long> out;
        for (const auto& e : host.log) {
            const auto at = e.find('@');
            if (e.substr(0, at) == what) out.push_back(std::stoll(e.substr(at + 1)));
        }
        return out;
    }

    TestHost host;
};

FrameInput touch_at(double x, double y) {
    FrameInput in;
    in.touches.push_back({x, y});
    return in;
}

TEST_F(RuntimeTest, TimerFiresExactlyNFramesAfterItIsSetWhateverPhaseSetIt) {
    enum class Phase { Touch, OtherTimer, Step, Creation };
    struct Case {
        Phase phase;
        int n;
    };
    const Case cases[] = {{Phase::Touch, 1},      {Phase::Touch, 3},      {Phase::Touch, 45},
                          {Phase::OtherTimer, 1}, {Phase::OtherTimer, 2}, {Phase::OtherTimer, 27},
                          {Phase::Step, 1},       {Phase::Step, 12},      {Phase::Creation, 1},
                          {Phase::Creation, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(c.phase) << " n " << c.n);
        host.log.clear();
        host.frame_ = 0;
        Room room(host, "R");
        long long set_at = -1;
        auto& p = room.create<Probe>(0, 0, "P", true);
        if (c.phase == Phase::Creation) {
            p.set_timer(1, c.n);
            set_at = host.frame_;
        }
        room.finish_entry();
        host.run(room);  // frame 1
        if (c.phase == Phase::Touch) {
            p.touched = [&](Probe& self) {
                self.set_timer(1, c.n);
                set_at = host.frame_;
            };
            host.run(room, touch_at(5, 5));  // frame 2
        } else if (c.phase == Phase::OtherTimer) {
            p.timer = [&](Probe& self, int id) {
                if (id == 2) {
                    self.set_timer(1, c.n);
                    set_at = host.frame_;
                }
            };
            p.set_timer(2, 1);  // set in frame 1 (outside a phase): fires in frame 2
            host.run(room);
        } else if (c.phase == Phase::Step) {
            p.step = [&](Probe& self) {
                if (set_at < 0) {
                    self.set_timer(1, c.n);
                    set_at = host.frame_;
                }
            };
            host.run(room);
        }
        for (int i = 0; i < c.n + 5; ++i) host.run(room);
        ASSERT_GE(set_at, 0);
        EXPECT_EQ(fires("P.timer1"), std::vector<long long>{set_at + c.n});
    }
}

TEST_F(RuntimeTest, SettingAPendingTimerReplacesIt) {
    Room room(host, "R");
    auto& p = room.create<Probe>(0, 0, "P");
    room.finish_entry();
    p.set_timer(1, 5);  // frame 0
    host.run(room);
    host.run(room);
    p.set_timer(1, 5);  // frame 2: replaces, now due at 7
    for (int i = 0; i < 10; ++i) host.run(room);
    EXPECT_EQ(fires("P.timer1"), std::vector<long long>{7});
}

TEST_F(RuntimeTest, ATimerThatResetsItselfFiresOncePerPeriod) {
    Room room(host, "R");
    auto& p = room.create<Probe>(0, 0, "P");
    p.timer = [](Probe& self, int id) { self.set_timer(id, 3); };
    room.finish_entry();
    p.set_timer(1, 3);
    for (int i = 0; i < 10; ++i) host.run(room);
    EXPECT_EQ(fires("P.timer1"), (std::vector<long long>{3, 6, 9}));
}

TEST_F(RuntimeTest, TouchReachesOnlyTheTopmostObjectThatTakesTouches) {
    Room room(host, "R");
    auto& low = room.create<Probe>(100, 100, "Low", true);
    auto& high = room.create<Probe>(100, 100, "High", true);
    high.layer = 5;
    auto& marker = room.create<Probe>(100, 100, "Marker", false);  // over both, takes none
    marker.layer = 10;
    auto& newer = room.create<Probe>(300, 300, "Older", true);
    auto& newest = room.create<Probe>(300, 300, "Newest", true);
    (void)low;
    (void)newer;
    (void)newest;
    room.finish_entry();
    host.run(room, touch_at(110, 110));
    host.run(room, touch_at(310, 310));
    host.run(room, touch_at(10, 10));      // nothing there
    host.run(room, touch_at(-5, 110));     // outside the canvas
    host.run(room, touch_at(1000, 110));   // outside the canvas
    std::vector<std::string> touches;
    for (const auto& e : host.log)
        if (e.find(".touch") != std::string::npos) touches.push_back(e);
    EXPECT_EQ(touches, (std::vector<std::string>{"High.touch@1", "Newest.touch@2"}));
}

TEST_F(RuntimeTest, AKeyIsATouchOnItsControlOnlyWhereSuchATouchWouldReachIt) {
    Room room(host, "R");
    room.create<Probe>(100, 100, "Open", true);
    room.create<Probe>(300, 300, "Covered", true);
    auto& cover = room.create<Probe>(300, 300, "Cover", true);
    cover.layer = 5;
    room.create<Probe>(500, 300, "Marked", true);
    room.create<Probe>(500, 300, "Marker", false).layer = 5;  // over it, takes no touches
    room.set_key_controls({{Key::B, "Open"}, {Key::C, "Covered"}, {Key::E, "Marked"}, {Key::H, "Nowhere"}});
    room.finish_entry();
    for (const Key k : {Key::B, Key::C, Key::E, Key::H, Key::Q}) {
        FrameInput in;
        in.keys.push_back(k);
        host.run(room, in);
    }
    std::vector<std::string> touches;
    for (const auto& e : host.log)
        if (e.find(".touch") != std::string::npos) touches.push_back(e);
    EXPECT_EQ(touches, (std::vector<std::string>{"Open.touch@1", "Marked.touch@3"}));
}

TEST_F(RuntimeTest, AReferenceFindsItsObjectWhileItLivesAndNothingAfter) {
    Room room(host, "R");
    auto& kept = room.create<Probe>(0, 0, "Kept");
    auto& gone = room.create<Probe>(0, 0, "Gone");
    const Ref<Probe> to_kept = room.ref(kept), to_gone = room.ref(gone);
    room.finish_entry();
    EXPECT_EQ(room.get(to_kept), &kept);
    gone.destroy();
    EXPECT_EQ(room.get(to_gone), nullptr);  // at once, before it is removed
    host.run(room);
    EXPECT_EQ(room.get(to_gone), nullptr);
    EXPECT_EQ(room.get(to_kept), &kept);
    Ref<Probe> to_brief;  // one made and destroyed within a frame, never joining
    kept.step = [&](Probe&) {
        if (to_brief) return;
        auto& brief = room.create<Probe>(0, 0, "Brief");
        to_brief = room.ref(brief);
        brief.destroy();
    };
    host.run(room);
    EXPECT_TRUE(static_cast<bool>(to_brief));
    EXPECT_EQ(room.get(to_brief), nullptr);
    EXPECT_EQ(room.get(Ref<Probe>()), nullptr);
}

// The query a front end asks between frames (is the pointer over a
// control?) names exactly the object a touch there would reach.
TEST_F(RuntimeTest, TouchTargetAtNamesWhatATouchThereWouldReach) {
    Room room(host, "R");
    room.create<Probe>(100, 100, "Low", true);
    room.create<Probe>(100, 100, "High", true).layer = 5;
    room.create<Probe>(300, 300, "Control", true);
    room.create<Probe>(300, 300, "Marker", false).layer = 9;  // over it, takes no touches
    room.create<Probe>(500, 100, "Decoration", false);
    auto& asleep = room.create<Probe>(700, 100, "Asleep", true);
    room.create<Probe>(930, 610, "Corner", true);  // 40 x 42: partly off the canvas
    room.finish_entry();
    room.suspend_all_except({room.find("Low"), room.find("High"), room.find("Control"), room.find("Marker"),
                             room.find("Decoration"), room.find("Corner")});
    ASSERT_TRUE(asleep.suspended());
    struct Case {
        double x, y;
        const char* reached;  // "" for nothing
    };
    const Case cases[] = {
        {110, 110, "High"},   {139.5, 141.5, "High"}, {141, 110, ""}, {310, 310, "Control"},
        {510, 110, ""},       {710, 110, ""},         {10, 10, ""},   {-1, 110, ""},
        {935, 615, "Corner"}, {965, 615, ""},         {935, 640, ""}, {959.5, 639.5, "Corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const Object* target = room.touch_target_at(c.x, c.y);
        EXPECT_EQ(target ? target->name() : std::string(), c.reached);
        host.log.clear();
        host.run(room, touch_at(c.x, c.y));
        std::string touched;
        for (const auto& e : host.log)
            if (e.find(".touch") != std::string::npos) touched = e.substr(0, e.find('.'));
        EXPECT_EQ(touched, c.reached);
    }
}

TEST_F(RuntimeTest, DestroyedObjectIsNotVisitedAgainAndItsTimersNeverFire) {
    Room room(host, "R");
    auto& a = room.create<Probe>(0, 0, "A", true);
    auto& b = room.create<Probe>(0, 0, "B");
    b.set_timer(1, 2);
    a.touched = [&](Probe&) { b.destroy(); };
    room.finish_entry();
    host.run(room, touch_at(5, 5));  // frame 1: B destroyed during input
    for (int i = 0; i < 5; ++i) host.run(room);
    EXPECT_TRUE(fires("B.timer1").empty());
    EXPECT_TRUE(fires("B.step").empty());
    EXPECT_EQ(room.find("B"), nullptr);
    EXPECT_EQ(fires("A.step").size(), 6u);
}

TEST_F(RuntimeTest, ObjectsSpawnedDuringAFrameJoinAtItsEndAndAreVisitedOnce) {
    Room room(host, "R");
    auto& a = room.create<Probe>(0, 0, "A");
    a.step = [&](Probe&) {
        if (host.frame_ == 1) {
            auto& c = room.create<Probe>(0, 0, "C");
            host.log.push_back("C.created@" + std::to_string(host.frame_));
            (void)c;
        }
    };
    room.finish_entry();
    host.run(room);
    host.run(room);
    EXPECT_EQ(fires("C.created"), std::vector<long long>{1});
    EXPECT_EQ(fires("C.step"), std::vector<long long>{2});
    EXPECT_NE(room.find("C"), nullptr);  // found at once, before it joins
}

TEST_F(RuntimeTest, OnceLeavingIsAskedNoFurtherHandlerOfTheRoomRuns) {
    Room room(host, "R");
    auto& a = room.create<Probe>(0, 0, "A", true);
    auto& b = room.create<Probe>(0, 0, "B", true);
    auto& c = room.create<Probe>(0, 0, "C");
    b.layer = 1;  // the first touch reaches B
    b.touched = [&](Probe&) { host.leaving_ = true; };
    c.set_timer(1, 1);
    (void)a;
    room.finish_entry();
    FrameInput two;
    two.touches = {{5, 5}, {5, 5}};
    host.run(room, two);
    EXPECT_EQ(host.log, std::vector<std::string>{"B.touch@1"});
}

TEST_F(RuntimeTest, SuspendedObjectsNeitherDrawStepFireTimersNorTakeTouchesAndResumeWithTheirState) {
    Room room(host, "R");
    auto& keep = room.create<Probe>(500, 500, "Keep", true);
    auto& frozen = room.create<Probe>(100, 100, "Frozen", true);
    frozen.set_sprite("Six", 2, 0.5);
    frozen.vspeed = 1;
    frozen.set_timer(1, 3);
    room.finish_entry();
    host.run(room);  // frame 1: timer 2 frames left
    room.suspend_all_except({&keep});
    const double y = frozen.y;
    for (int i = 0; i < 10; ++i) host.run(room, touch_at(110, 110));
    EXPECT_TRUE(frozen.suspended());
    EXPECT_FALSE(keep.suspended());
    EXPECT_TRUE(fires("Frozen.step").size() == 1);
    EXPECT_TRUE(fires("Frozen.touch").empty());
    EXPECT_TRUE(fires("Frozen.timer1").empty());
    EXPECT_EQ(frozen.y, y);
    DrawList list;
    room.draw(list);
    for (const auto& cmd : list.commands()) EXPECT_NE(cmd.name, "Play");

    room.resume_all();
    const long long resumed = host.frame_;
    for (int i = 0; i < 3; ++i) host.run(room);
    EXPECT_EQ(fires("Frozen.timer1"), std::vector<long long>{resumed + 2});
    EXPECT_EQ(frozen.y, y + 3);
}

TEST_F(RuntimeTest, SpritesAnimateAtTheirSpeedAndWrap) {
    Room room(host, "R");
    auto& p = room.create<Probe>(0, 0, "P");
    p.set_sprite("Six", 0, 0.2);  // 6 frames, one every 5 game frames
    room.finish_entry();
    std::vector<int> shown;
    for (int i = 0; i < 31; ++i) {
        host.run(room);
        shown.push_back(p.sprite.shown_frame());
    }
    EXPECT_EQ(shown[3], 0);
    EXPECT_EQ(shown[4], 1);   // after 5 frames
    EXPECT_EQ(shown[24], 5);
    EXPECT_EQ(shown[29], 0);  // wrapped after 30
    p.show_frame(3);
    host.run(room);
    EXPECT_EQ(p.sprite.shown_frame(), 3);
}

TEST_F(RuntimeTest, DrawIsInLayerThenCreationOrder) {
    Room room(host, "R", "BgGame");
    auto& top = room.create<Probe>(0, 0, "Top");
    top.set_sprite("Icon");
    top.layer = 2;
    auto& bottom = room.create<Probe>(0, 0, "Bottom");
    bottom.set_sprite("Wide");
    auto& hidden = room.create<Probe>(0, 0, "Hidden");
    hidden.set_sprite("Six");
    hidden.sprite.visible = false;
    room.finish_entry();
    DrawList list;
    room.draw(list);
    std::vector<std::string> names;
    for (const auto& c : list.commands()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BgGame", "Wide", "Icon"}));
}

// A control whose name and state a test sets, and a text that draws a label.
class Said : public Probe {
public:
    explicit Said(std::string name) : Probe(std::move(name), true) {}
    void describe(AccessSheet& sheet) const override { sheet.control(*this, AccessRole::Toggle, said, false, on); }
    std::string said = "one";
    bool on = false;
};
class Label : public Object {
public:
    Label() : Object("Label") {}
    void on_draw(DrawList& draw) override { draw.text(text, 10, 300, Font::Body, Align::Left, {}); }
    std::string text = "CREDIT 5";
};

// The room tells of every change of what access() gives, and of nothing
// else: a frame that changes nothing it reads says no change.
TEST_F(RuntimeTest, TheRoomTellsWhenItsTreeChangesAndOnlyThen) {
    struct Case {
        const char* what;
        std::function<void(Room&, Said&, Said&, Label&)> change;
    };
    const std::vector<Case> cases = {
        {"a name", [](Room&, Said& a, Said&, Label&) { a.said = "two"; }},
        {"a state", [](Room&, Said& a, Said&, Label&) { a.on = true; }},
        {"a place", [](Room&, Said& a, Said&, Label&) { a.x += 100; }},
        {"a text drawn", [](Room&, Said&, Said&, Label& l) { l.text = "CREDIT 6"; }},
        {"covered by another control",
         [](Room&, Said& a, Said& b, Label&) {
             b.move_to(a.x, a.y);
             b.layer = 1;
         }},
        {"suspended", [](Room& r, Said& a, Said&, Label&) { r.suspend_all_except({&a}); }},
        {"destroyed", [](Room&, Said&, Said& b, Label&) { b.destroy(); }},
        {"a new control", [](Room& r, Said&, Said&, Label&) { r.create<Said>(500, 500, "C"); }},
        {"the focus",
         [](Room& r, Said&, Said&, Label&) {
             FrameInput in;
             in.keys.push_back(Key::Tab);
             g_host->run(r, in);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room(host, "R");
        Said& a = room.create<Said>(0, 0, "A");
        Said& b = room.create<Said>(200, 0, "B");
        Label& label = room.create<Label>(0, 0);
        room.finish_entry();
        DrawList list;
        const auto frame = [&] {
            host.run(room);
            list.clear();
            room.draw(list);
        };
        frame();
        EXPECT_TRUE(room.access_changed(&list)) << "the first question";
        AccessTree before = room.access(&list);
        for (int k = 0; k < 3; ++k) {
            frame();
            EXPECT_FALSE(room.access_changed(&list)) << "nothing changed";
        }
        c.change(room, a, b, label);
        frame();
        const AccessTree after = room.access(&list);
        EXPECT_NE(after, before) << "the case changes nothing the tree holds";
        EXPECT_TRUE(room.access_changed(&list));
        frame();
        EXPECT_FALSE(room.access_changed(&list)) << "told twice";
    }
}

}  // namespace
}  // namespace ardessa
