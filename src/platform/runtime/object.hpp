// An object of a room: position, sprite, motion, its own one-shot timers and
// empty event handlers that game objects override.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/art.hpp"
#include "platform/runtime/draw_list.hpp"

namespace ardessa {

class Room;
class AccessSheet;

// A reference to an object of a room that cannot dangle: it finds the object
// while it lives, and nothing once it is destroyed. Made only from an object
// of type T, so what it finds is one.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit operator bool() const { return serial_ != 0; }

private:
    friend class Room;
    explicit Ref(long long serial) : serial_(serial) {}
    long long serial_ = 0;
};

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool overlaps(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    // Where a key, the mirror and the script touch a control: its middle.
    double centre_x() const { return (x1 + x2) / 2; }
    double centre_y() const { return (y1 + y2) / 2; }
    friend bool operator==(const Box&, const Box&) = default;
};

struct Sprite {
    std::string name;       // empty: no image
    double frame = 0;       // current frame; its whole part is shown
    double speed = 0;       // sprite frames advanced per game frame
    bool visible = true;
    const SpriteInfo* info = nullptr;

    int frame_count() const { return info ? info->frames : 1; }
    int shown_frame() const;  // whole index, wrapped into the frame count
};

class Object {
public:
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Events. Each runs only while the object is alive, not suspended and
    // its room is not being left.
    // Joining a room, before on_create: the object may take what it needs of
    // the room's host.
    virtual void on_join() {}
    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_touch() {}
    virtual void on_back() {}
    virtual void on_timer(int /*id*/) {}
    virtual void on_overlap(Object& /*other*/) {}
    // Default drawing: the sprite at the position, when visible.
    virtual void on_draw(DrawList& draw);

    // What the object is for the keyboard's focus and for screen readers: a
    // control adds its role, name and state (see access.hpp). An object that
    // takes no touches and adds nothing is read as the texts it draws.
    virtual void describe(AccessSheet& /*sheet*/) const {}

    // Objects that take no touches are transparent to them.
    virtual bool takes_touches() const { return false; }
    virtual bool wants_back() const { return false; }
    virtual bool wants_overlap() const { return false; }

    const std::string& name() const { return name_; }

    // Sprite control.
    void set_sprite(std::string_view sprite_name, int frame = 0, double speed = 0);
    void show_frame(int frame) {  // still on one frame
        sprite.frame = frame;
        sprite.speed = 0;
    }
    void animate(double speed) { sprite.speed = speed; }
    Sprite sprite;

    // Motion: speed in pixels per frame, applied after the step.
    double x = 0, y = 0;
    double hspeed = 0, vspeed = 0;
    void move_to(double nx, double ny) { x = nx; y = ny; }
    void stop() { hspeed = vspeed = 0; }

    // Drawing order: higher layers are drawn later, on top, and get touches first.
    int layer = 0;

    // The bounding box: the sprite's frame placed by its origin, unless overridden.
    virtual Box bbox() const;

    // One-shot timers counted in frames. Setting a pending timer replaces it.
    void set_timer(int id, int frames);
    void cancel_timer(int id);
    bool timer_pending(int id) const;

    void destroy();
    bool alive() const { return !destroyed_; }
    bool suspended() const { return suspended_; }

    Room& room() const { return *room_; }

private:
    friend class Room;

    struct Timer {
        int id;
        int remaining;
        long long set_frame;
    };
    std::string name_;
    Room* room_ = nullptr;
    bool destroyed_ = false;
    bool suspended_ = false;
    long long serial_ = 0;
    std::vector<Timer> timers_;
};

}  // namespace ardessa
