// A room (screen): owns its objects and runs their events for one frame in
// a fixed order. See run_frame for the order.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/keyboard_focus.hpp"
#include "platform/runtime/object.hpp"

namespace ardessa {

struct Services;

// What a room needs from the game that runs it.
class RoomHost {
public:
    virtual ~RoomHost() = default;
    virtual Services& services() = 0;
    // Frames run so far; the frame being run while handlers execute.
    virtual long long frame() const = 0;
    // True once a handler has asked to leave the current room this frame.
    virtual bool leaving() const = 0;
    // The image of that name, nullptr for one that does not exist.
    virtual const SpriteInfo* sprite_info(std::string_view name) const = 0;
};

class Room {
public:
    Room(RoomHost& host, std::string name, std::string background = {});
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& name() const { return name_; }
    RoomHost& host() const { return host_; }

    // Create an object at (x, y). Its creation handler runs at once; it takes
    // part in events from the next phase that starts after this frame's
    // removal and creation point (or at once while the room is being entered).
    template <class T, class... Args>
    T& create(double x, double y, Args&&... args) {
        auto obj = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *obj;
        adopt(std::move(obj), x, y);
        return ref;
    }

    // A reference to an object of this room, and the object it refers to
    // (nullptr once it is destroyed).
    template <class T>
    Ref<T> ref(T& object) const {
        return Ref<T>(object.serial_);
    }
    template <class T>
    T* get(Ref<T> r) const {
        return static_cast<T*>(by_serial(r.serial_));
    }

    // The first created live object of that name (pending ones included), or nullptr.
    Object* find(std::string_view name) const;
    template <class T>
    T* find_as(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    std::vector<Object*> find_all(std::string_view name) const;
    int count(std::string_view name) const;
    void destroy_all(std::string_view name);

    // Suspend every object but the given ones; resume_all wakes them all.
    void suspend_all_except(std::initializer_list<const Object*> keep);
    void resume_all();

    // Every live object in creation order (those created this frame included).
    std::vector<Object*> objects() const;

    // Entering: creation handlers of the objects created while entering have
    // run when this returns; they join the live list at once.
    void finish_entry();

    // One frame, phases 1 to 6 (the game applies a room change, then draws):
    //   1. input: each touch goes to the topmost live object under the point
    //      that takes touches (highest layer, then newest), and hides the
    //      focus ring; then the page's focus, if it moved; then each key:
    //      Tab, Shift+Tab and the arrows move the keyboard's focus, Space
    //      and Enter press the focused control while its ring is on view,
    //      and any other key that has a control (set_key_controls) is a
    //      touch at the centre of that control, if it is what such a touch
    //      would reach; then the Back key to the objects that asked for it,
    //      in creation order;
    //   2. timers: a timer set in frame t to N fires in frame t + N, once;
    //   3. step, then motion;
    //   4. overlap events, for objects that ask, with every object they
    //      overlap: by asker in creation order, then by the other in creation
    //      order. The pairs are those whose boxes overlap after motion; a
    //      handler that moves an object changes the pairs from the next frame;
    //   5. sprite animation;
    //   6. destroyed objects are removed and objects created this frame join.
    // Once a handler has asked to leave the room, no further handler runs.
    void run_frame(const FrameInput& input);

    // What a touch at the canvas point (x, y) would reach now: the topmost
    // live, unsuspended object there that takes touches; nullptr off the
    // canvas or where a touch would reach nothing. Changes nothing, so a
    // front end may ask it between frames (a pointer over a control).
    Object* touch_target_at(double x, double y) const;

    // Keys that act as a touch on a control of the room, by the control's
    // name; a key listed for several acts on the first of them that exists.
    void set_key_controls(std::vector<std::pair<Key, std::string>> controls) { key_controls_ = std::move(controls); }
    // Keys whose control is chosen as the key goes down (the card after the
    // one on view): `choose` names it, and the key acts as a listed one.
    // They come before the listed keys.
    using KeyChoice = std::function<std::string()>;
    void set_key_choices(std::vector<std::pair<Key, KeyChoice>> choices) { key_choices_ = std::move(choices); }

    // Draw the background and every visible, unsuspended object by layer,
    // then creation order, then the focus ring while it is on view.
    void draw(DrawList& list) const;

    // What the room offers now, in reading order (see access.hpp): what each
    // live, unsuspended object describes, or for an object that takes no
    // touches and describes nothing, the texts it drew in `frame` (the last
    // draw of this room). A control a touch at its centre would not reach
    // (hidden or covered) is left out. With the keyboard's focus.
    AccessTree access(const DrawList* frame) const;
    // Whether access(frame) would now differ from what it gave at the last
    // call of this (an object's role, name, state or place, a text drawn,
    // the focus); true at the first call. It takes a print of what the tree
    // is made from, so the tree is built only when this says so.
    bool access_changed(const DrawList* frame);
    // The room's name for players, said when it comes on view.
    void set_title(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }
    const KeyboardFocus& focus() const { return focus_; }
    // The screen moves the focus itself (see KeyboardFocus::move_to).
    void move_focus(const std::string& id) { focus_.move_to(id); }
    // A press of a control by its id, as a touch at its centre, when such a
    // touch would reach it; false when it would not.
    bool press_control(const std::string& id);

private:
    void adopt(std::unique_ptr<Object> obj, double x, double y);
    void flush();
    void overlaps();
    bool stop() const { return host_.leaving(); }
    void press(Key key);
    std::vector<AccessNode> controls() const;
    bool reaches(const Object& control) const;
    Object* by_serial(long long serial) const;
    Object* touch_target(double x, double y) const;

    RoomHost& host_;
    std::string name_;
    std::string background_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> pending_;
    std::vector<std::pair<Key, std::string>> key_controls_;
    std::vector<std::pair<Key, KeyChoice>> key_choices_;
    bool has_key(Key key) const;  // a control is listed for it, or chosen
    std::string title_;
    KeyboardFocus focus_;
    std::optional<std::uint64_t> access_print_;  // at the last access_changed
    // Each object's commands in the last draw, for its texts.
    struct Drawn {
        const Object* object;
        std::size_t from, to;
    };
    mutable std::vector<Drawn> drawn_;
    std::vector<const Object*> read_as_drawn_;          // scratch of access_changed
    std::unordered_map<long long, Object*> by_serial_;  // every object not yet removed
    long long next_serial_ = 1;
    // Scratch of the overlap pass, kept so that a frame allocates nothing.
    struct Asker {
        Box box;
        std::size_t index;  // in objects_
    };
    std::vector<Asker> askers_;
    std::vector<std::pair<std::size_t, std::size_t>> pairs_;
    // The drawing order and the layers it was made with.
    mutable std::vector<Object*> draw_order_;
    mutable std::vector<int> draw_layers_;
    mutable bool order_stale_ = true;
    bool entering_ = true;
};

}  // namespace ardessa
