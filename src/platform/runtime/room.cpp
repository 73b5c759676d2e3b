#include "platform/runtime/room.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/canvas.hpp"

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
    if (!ref.sprite.name.empty()) ref.sprite.info = host_.sprite_info(ref.sprite.name);
    by_serial_[ref.serial_] = &ref;
    order_stale_ = true;
    if (entering_)
        objects_.push_back(std::move(obj));
    else
        pending_.push_back(std::move(obj));
    ref.on_join();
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
    for (Object* o : objects()) o->suspended_ = std::find(keep.begin(), keep.end(), o) == keep.end();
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
        if (!best || o->layer > best->layer || (o->layer == best->layer && o->serial_ > best->serial_)) best = o.get();
    }
    return best;
}

Object* Room::touch_target_at(double x, double y) const {
    if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight) return nullptr;
    return touch_target(x, y);
}

void Room::run_frame(const FrameInput& input) {
    const long long now = host_.frame();
    // objects_ does not change until flush(): creations go to pending_ and
    // destructions only set a flag, so plain index loops are safe here.
    const auto live = [](const std::unique_ptr<Object>& o) { return o->alive() && !o->suspended(); };

    // 1. Input.
    for (const Touch& t : input.touches) {
        if (stop()) break;
        focus_.hide_ring();
        if (Object* target = touch_target_at(t.x, t.y)) target->on_touch();
    }
    if (input.focus && !stop()) focus_.set(*input.focus, controls());
    for (Key k : input.keys) {
        if (stop()) break;
        if (!has_key(k)) k = unshifted(k);
        if (moves_focus(k)) {
            focus_.navigate(k, controls());
            continue;
        }
        // Digits typed on the board reach a number; elsewhere they are keys.
        if (digit_of(k) >= 0 && focus_.ring() && focus_.type_digit(digit_of(k), controls(), now)) continue;
        press(k);
    }
    if (input.back) {
        for (std::size_t i = 0; i < objects_.size() && !stop(); ++i)
            if (live(objects_[i]) && objects_[i]->wants_back()) objects_[i]->on_back();
    }

    // 2. Timers. A timer set during this frame (set_frame == now) waits.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (o.timers_.empty() || !live(objects_[i])) continue;
        if (stop()) break;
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
    overlaps();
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

void Room::overlaps() {
    // Only objects that ask take part as the first of a pair, and only
    // objects near them as the second: a sweep on x over the askers' boxes,
    // sorted by their left edges, finds every pair whose boxes overlap as the
    // frame's motion left them. The events then go out in the order of a
    // full pass: by asker in creation order, then by other in creation order,
    // each checked again on the spot (a handler may have destroyed, stopped
    // or suspended either, or asked to leave the room).
    askers_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const Object& a = *objects_[i];
        if (!a.alive() || a.suspended() || !a.wants_overlap()) continue;
        const Box b = a.bbox();
        // A box with a coordinate that is not a number overlaps nothing.
        if (std::isnan(b.x1) || std::isnan(b.x2) || std::isnan(b.y1) || std::isnan(b.y2)) continue;
        askers_.push_back({b, i});
    }
    if (askers_.empty()) return;
    std::sort(askers_.begin(), askers_.end(), [](const Asker& l, const Asker& r) {
        return l.box.x1 < r.box.x1 || (l.box.x1 == r.box.x1 && l.index < r.index);
    });
    // The box around every asker: most objects lie outside it.
    double widest = 0;
    Box around = askers_.front().box;
    for (const Asker& a : askers_) {
        widest = std::max(widest, a.box.x2 - a.box.x1);
        around = {std::min(around.x1, a.box.x1), std::min(around.y1, a.box.y1), std::max(around.x2, a.box.x2),
                  std::max(around.y2, a.box.y2)};
    }

    pairs_.clear();
    for (std::size_t j = 0; j < objects_.size(); ++j) {
        const Object& o = *objects_[j];
        if (!o.alive() || o.suspended()) continue;
        const Box b = o.bbox();
        if (!around.overlaps(b)) continue;
        // An asker can reach this box only if its left edge lies within one
        // widest asker of the box: a.x1 > b.x1 - widest, and a.x1 < b.x2.
        auto it = std::upper_bound(askers_.begin(), askers_.end(), b.x1 - widest,
                                   [](double v, const Asker& a) { return v < a.box.x1; });
        for (; it != askers_.end() && it->box.x1 < b.x2; ++it)
            if (it->index != j && it->box.overlaps(b)) pairs_.push_back({it->index, j});
    }
    std::sort(pairs_.begin(), pairs_.end());

    const auto live = [](const std::unique_ptr<Object>& o) { return o->alive() && !o->suspended(); };
    for (const auto& [i, j] : pairs_) {
        if (stop()) return;
        if (!live(objects_[i]) || !live(objects_[j])) continue;
        Object& a = *objects_[i];
        if (a.bbox().overlaps(objects_[j]->bbox())) a.on_overlap(*objects_[j]);
    }
}

bool Room::reaches(const Object& control) const {
    const Box b = control.bbox();
    return touch_target_at(b.centre_x(), b.centre_y()) == &control;
}

bool Room::press_control(const std::string& id) {
    Object* control = find(id);
    if (!control || !control->takes_touches() || !reaches(*control)) return false;
    control->on_touch();
    return true;
}

void Room::press(Key key) {
    // With the ring on view, Space and Enter are the focused control's.
    if ((key == Key::Space || key == Key::Enter) && focus_.ring()) {
        press_control(focus_.focused());
        return;
    }
    // Exactly what a touch at the control's centre would do, or nothing when
    // the touch would reach something else (the control hidden or covered).
    // False when the room has no such control.
    const auto touch_named = [this](const std::string& name) {
        Object* control = find(name);
        if (!control) return false;
        const Box b = control->bbox();
        if (touch_target(b.centre_x(), b.centre_y()) == control) control->on_touch();
        return true;
    };
    for (const auto& [k, choose] : key_choices_) {
        if (k != key) continue;
        const std::string name = choose();
        if (touch_named(name)) return;
    }
    for (const auto& [k, name] : key_controls_) {
        if (k != key) continue;
        // A key may serve several controls that are never on view together
        // (a digit: a count autoplay offers, else a card): the first there.
        if (touch_named(name)) return;
    }
}

bool Room::has_key(Key key) const {
    const auto listed = [key](const auto& entry) { return entry.first == key; };
    return std::any_of(key_controls_.begin(), key_controls_.end(), listed) ||
           std::any_of(key_choices_.begin(), key_choices_.end(), listed);
}

Object* Room::by_serial(long long serial) const {
    const auto it = by_serial_.find(serial);
    return it != by_serial_.end() && it->second->alive() ? it->second : nullptr;
}

void Room::flush() {
    const auto gone = [this](const std::unique_ptr<Object>& o) {
        if (o->alive()) return false;
        by_serial_.erase(o->serial_);
        return true;
    };
    if (std::erase_if(objects_, gone) > 0) order_stale_ = true;
    if (!pending_.empty()) order_stale_ = true;
    for (auto& o : pending_)
        if (!gone(o)) objects_.push_back(std::move(o));
    pending_.clear();
}

void Room::draw(DrawList& list) const {
    if (!background_.empty()) list.sprite(background_, 0, 0, 0);
    // The order by layer, then creation, is kept from frame to frame and made
    // again only when an object came or went or a layer changed.
    bool stale = order_stale_ || draw_layers_.size() != draw_order_.size();
    for (std::size_t k = 0; !stale && k < draw_order_.size(); ++k)
        stale = !draw_order_[k]->alive() || draw_order_[k]->layer != draw_layers_[k];
    if (stale) {
        draw_order_ = objects();
        std::stable_sort(draw_order_.begin(), draw_order_.end(),
                         [](const Object* a, const Object* b) { return a->layer < b->layer; });
        draw_layers_.resize(draw_order_.size());
        for (std::size_t k = 0; k < draw_order_.size(); ++k) draw_layers_[k] = draw_order_[k]->layer;
        order_stale_ = false;
    }
    drawn_.clear();
    for (Object* o : draw_order_) {
        if (o->suspended()) continue;
        const std::size_t from = list.commands().size();
        o->on_draw(list);
        if (list.commands().size() > from) drawn_.push_back({o, from, list.commands().size()});
    }
    if (focus_.ring()) {
        const Object* focused = find(focus_.focused());
        if (focused && !focused->suspended() && reaches(*focused)) draw_focus_ring(list, focused->bbox());
    }
}

std::vector<AccessNode> Room::controls() const {
    AccessTree tree = access(nullptr);
    return std::move(tree.nodes);
}

AccessTree Room::access(const DrawList* frame) const {
    AccessTree tree;
    tree.title = title_;
    AccessSheet sheet;
    for (const Object* o : objects()) {
        if (o->suspended()) continue;
        const std::size_t before = sheet.added();
        o->describe(sheet);
        if (sheet.added() > before || o->takes_touches() || !frame) continue;
        for (const Drawn& d : drawn_)
            if (d.object == o) add_drawn_texts(sheet, frame->commands(), d.from, d.to, o->name());
    }
    std::vector<AccessNode>& nodes = sheet.nodes();
    std::erase_if(nodes, [this](const AccessNode& n) {
        if (!n.is_control()) return false;
        const Object* o = find(n.id);
        return !o || !o->takes_touches() || !reaches(*o);
    });
    sort_reading_order(nodes);
    for (AccessNode& n : nodes) n.tab_stop = focus_.is_tab_stop(n, nodes);
    tree.nodes = std::move(nodes);
    tree.focus = focus_.focused();
    tree.ring = focus_.ring();
    return tree;
}

bool Room::access_changed(const DrawList* frame) {
    // Everything access() reads, and nothing built: what each object
    // describes, the texts the others drew, and what decides whether a touch
    // reaches a control (every object that takes touches, by its box, layer
    // and place in creation order).
    AccessSheet sheet = AccessSheet::print_only();
    sheet.fold(title_);
    sheet.fold(focus_.focused());
    sheet.fold(static_cast<long long>(focus_.ring()));
    for (const auto* list : {&objects_, &pending_}) {
        for (const auto& p : *list) {
            const Object& o = *p;
            if (!o.alive() || o.suspended()) continue;
            sheet.fold(o.serial_);
            if (o.takes_touches()) {
                const Box b = o.bbox();
                for (const double v : {b.x1, b.y1, b.x2, b.y2}) sheet.fold(v);
                sheet.fold(static_cast<long long>(o.layer));
                sheet.fold(o.name());
            }
            const std::size_t before = sheet.added();
            o.describe(sheet);
            if (sheet.added() == before && !o.takes_touches()) read_as_drawn_.push_back(&o);
        }
    }
    // The texts of those read as they draw, in the order they were drawn.
    std::sort(read_as_drawn_.begin(), read_as_drawn_.end());
    for (const Drawn& d : drawn_) {
        if (!frame) break;
        if (!std::binary_search(read_as_drawn_.begin(), read_as_drawn_.end(), d.object)) continue;
        sheet.fold(static_cast<long long>(d.object->serial_));
        for (std::size_t i = d.from; i < d.to && i < frame->commands().size(); ++i) {
            const DrawCommand& c = frame->commands()[i];
            if (c.kind != DrawCommand::Kind::Text) continue;
            sheet.fold(c.name);
            sheet.fold(c.x);
            sheet.fold(c.y);
            sheet.fold(static_cast<long long>(c.align));
        }
    }
    read_as_drawn_.clear();
    const bool changed = access_print_ != sheet.print();
    access_print_ = sheet.print();
    return changed;
}

}  // namespace ardessa
