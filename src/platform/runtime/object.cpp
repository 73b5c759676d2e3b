#include "platform/runtime/object.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/room.hpp"

namespace ardessa {

int Sprite::shown_frame() const {
    const int count = frame_count();
    int f = static_cast<int>(std::floor(frame + 1e-9));
    f %= count;
    if (f < 0) f += count;
    return f;
}

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

void Object::on_draw(DrawList& draw) {
    if (!sprite.visible || sprite.name.empty()) return;
    draw.sprite(sprite.name, sprite.shown_frame(), x, y);
}

void Object::set_sprite(std::string_view sprite_name, int frame, double speed) {
    sprite.name = std::string(sprite_name);
    sprite.info = find_sprite(sprite_name);
    sprite.frame = frame;
    sprite.speed = speed;
}

void Object::show_frame(int frame) {
    sprite.frame = frame;
    sprite.speed = 0;
}

Box Object::bbox() const {
    if (!sprite.info) return {x, y, x, y};
    const auto& i = *sprite.info;
    const double left = x - i.origin_x;
    const double top = y - i.origin_y;
    return {left, top, left + i.width, top + i.height};
}

void Object::set_timer(int id, int frames) {
    if (frames < 1) frames = 1;
    const long long now = room_ ? room_->host().frame() : 0;
    for (auto& t : timers_) {
        if (t.id == id) {
            t.remaining = frames;
            t.set_frame = now;
            return;
        }
    }
    timers_.push_back({id, frames, now});
}

void Object::cancel_timer(int id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool Object::timer_pending(int id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void Object::destroy() {
    destroyed_ = true;
    timers_.clear();
}

}  // namespace ardessa
