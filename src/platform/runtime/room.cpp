#include "platform/runtime/room.hpp"

#include <algorithm>
#include <cmath>

namespace ardessa {

Room::Room(RoomHost& host, std::string name, std::string background)
    : host_(host), name_(std::move(name)), background_(std::move(background)) {}

Room::~Room() = default;

void Room::adopt(std::unique_ptr<Object> obj, double x, double y) {
    Object& ref = *obj;
    ref.room_ = this;
    ref.serial_ = next_serial_++;
    ref.x = x;
    ref.y = y;
    if (entering_)
        objects_.push_back(std::move(obj));
    else
        pending_.push_back(std::move(obj));
    ref.on_create();
}

Object* Room::find(std::string_view name) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (o->alive() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<Object*> Room::find_all(std::string_view name) const {
    std::vector<Object*> out;
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (o->alive() && o->name() == name) out.push_back(o.get());
    return out;
}

int Room::count(std::string_view name) const { return static_cast<int>(find_all(name).size()); }

void Room::destroy_all(std::string_view name) {
    for (Object* o : find_all(name)) o->destroy();
}

void Room::suspend_all_except(std::initializer_list<const Object*> keep) {
    for (Object* o : objects())
        o->suspended_ = std::find(keep.begin(), keep.end(), o) == keep.end();
}

void Room::resume_all() {
    for (Object* o : objects()) o->suspended_ = false;
}

std::vector<Object*> Room::objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size() + pending_.size());
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (o->alive()) out.push_back(o.get());
    return out;
}

void Room::finish_entry() { entering_ = false; }

Object* Room::touch_target(double x, double y) const {
    Object* best = nullptr;
    for (const auto& o : objects_) {
        if (!o->alive() || o->suspended() || !o->takes_touches()) continue;
        if (!o->bbox().contains(x, y)) continue;
        if (!best || o->layer > best->layer || (o->layer == best->layer && o->serial_ > best->serial_))
            best = o.get();
    }
    return best;
}

void Room::run_frame(const FrameInput& input) {
    const long long now = host_.frame();
    // objects_ does not change until flush(): creations go to pending_ and
    // destructions only set a flag, so plain index loops are safe here.
    const auto live = [](const std::unique_ptr<Object>& o) { return o->alive() && !o->suspended(); };

    // 1. Input.
    for (const Touch& t : input.touches) {
        if (stop()) break;
        if (t.x < 0 || t.y < 0 || t.x >= 960 || t.y >= 640) continue;
        if (Object* target = touch_target(t.x, t.y)) target->on_touch();
    }
    if (input.back) {
        for (std::size_t i = 0; i < objects_.size() && !stop(); ++i)
            if (live(objects_[i]) && objects_[i]->wants_back()) objects_[i]->on_back();
    }

    // 2. Timers. A timer set during this frame (set_frame == now) waits.
    for (std::size_t i = 0; i < objects_.size() && !stop(); ++i) {
        Object& o = *objects_[i];
        if (!live(objects_[i])) continue;
        for (auto& t : o.timers_)
            if (t.set_frame < now) --t.remaining;
        while (o.alive() && !o.suspended() && !stop()) {
            auto it = std::find_if(o.timers_.begin(), o.timers_.end(),
                                   [now](const Object::Timer& t) { return t.set_frame < now && t.remaining <= 0; });
            if (it == o.timers_.end()) break;
            const int id = it->id;
            o.timers_.erase(it);
            o.on_timer(id);
        }
    }

    // 3. Step, then motion.
    for (std::size_t i = 0; i < objects_.size() && !stop(); ++i)
        if (live(objects_[i])) objects_[i]->on_step();
    if (stop()) return;
    for (auto& o : objects_) {
        if (!live(o)) continue;
        o->x += o->hspeed;
        o->y += o->vspeed;
    }

    // 4. Overlaps.
    for (std::size_t i = 0; i < objects_.size() && !stop(); ++i) {
        Object& a = *objects_[i];
        if (!live(objects_[i]) || !a.wants_overlap()) continue;
        for (std::size_t j = 0; j < objects_.size() && !stop(); ++j) {
            if (i == j || !live(objects_[j])) continue;
            if (!a.alive() || a.suspended()) break;
            if (a.bbox().overlaps(objects_[j]->bbox())) a.on_overlap(*objects_[j]);
        }
    }
    if (stop()) return;

    // 5. Animation.
    for (auto& o : objects_) {
        if (!live(o) || o->sprite.speed == 0) continue;
        const double count = o->sprite.frame_count();
        o->sprite.frame = std::fmod(o->sprite.frame + o->sprite.speed, count);
        if (o->sprite.frame < 0) o->sprite.frame += count;
    }

    // 6. Removal and creation.
    flush();
}

void Room::flush() {
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->alive(); });
    for (auto& o : pending_)
        if (o->alive()) objects_.push_back(std::move(o));
    pending_.clear();
}

void Room::draw(DrawList& list) const {
    if (!background_.empty()) list.sprite(background_, 0, 0, 0);
    std::vector<Object*> order = objects();
    std::stable_sort(order.begin(), order.end(), [](const Object* a, const Object* b) { return a->layer < b->layer; });
    for (Object* o : order)
        if (!o->suspended()) o->on_draw(list);
}

}  // namespace ardessa
