#include "platform/runtime/keyboard_focus.hpp"

#include <cmath>
#include <limits>

namespace ardessa {
namespace {

// The nearest control of the group above (`up`) or below the one at `from`:
// on the nearest line that way, the one nearest across.
const AccessNode* vertical_neighbour(const std::vector<AccessNode>& nodes, const AccessNode& from, bool up) {
    const AccessNode* best = nullptr;
    double best_dy = std::numeric_limits<double>::max(), best_dx = best_dy;
    const double fy = from.box.centre_y(), fx = from.box.centre_x();
    for (const AccessNode& n : nodes) {
        if (!n.is_control() || n.group != from.group) continue;
        const double dy = up ? fy - n.box.centre_y() : n.box.centre_y() - fy;
        if (dy <= (from.box.y2 - from.box.y1) / 2) continue;
        const double dx = std::abs(n.box.centre_x() - fx);
        // Rows closer than half a control's height count as one row.
        if (!best || dy < best_dy - (from.box.y2 - from.box.y1) / 2 ||
            (std::abs(dy - best_dy) <= (from.box.y2 - from.box.y1) / 2 && dx < best_dx)) {
            best = &n;
            best_dy = dy;
            best_dx = dx;
        }
    }
    return best;
}

}  // namespace

std::string KeyboardFocus::stop_of_group(const std::string& group, const std::vector<AccessNode>& nodes) const {
    const auto it = last_in_group_.find(group);
    if (it != last_in_group_.end() && control_named(nodes, it->second)) return it->second;
    for (const AccessNode& n : nodes)
        if (n.is_control() && n.group == group) return n.id;
    return {};
}

bool KeyboardFocus::is_tab_stop(const AccessNode& node, const std::vector<AccessNode>& nodes) const {
    if (!node.is_control()) return false;
    if (node.group.empty()) return true;
    return stop_of_group(node.group, nodes) == node.id;
}

void KeyboardFocus::focus(const AccessNode& node) {
    focus_ = node.id;
    ring_ = true;
    if (!node.group.empty()) last_in_group_[node.group] = node.id;
}

void KeyboardFocus::set(const std::string& id, const std::vector<AccessNode>& nodes) {
    if (const AccessNode* n = control_named(nodes, id))
        focus(*n);
    else
        ring_ = false;
}

bool KeyboardFocus::navigate(Key key, const std::vector<AccessNode>& nodes) {
    if (!moves_focus(key)) return false;
    const bool arrow = key != Key::Tab && key != Key::BackTab;

    std::vector<const AccessNode*> stops;
    for (const AccessNode& n : nodes)
        if (is_tab_stop(n, nodes)) stops.push_back(&n);
    if (stops.empty()) return true;
    const AccessNode* current = control_named(nodes, focus_);
    if (arrow && current && !current->group.empty()) {
        const AccessNode* next = nullptr;
        if (key == Key::Up || key == Key::Down) {
            next = vertical_neighbour(nodes, *current, key == Key::Up);
        } else {
            // Left and right go through the group in its reading order.
            const AccessNode* previous = nullptr;
            bool seen = false;
            for (const AccessNode& n : nodes) {
                if (!n.is_control() || n.group != current->group) continue;
                if (seen) {
                    if (key == Key::Right) next = &n;
                    break;
                }
                if (&n == current) {
                    seen = true;
                    if (key == Key::Left) next = previous;
                    continue;
                }
                previous = &n;
            }
        }
        if (next) focus(*next);
        return true;
    }
    if (arrow && !current) {
        // With nothing focused, an arrow starts in the first group.
        for (const AccessNode* s : stops)
            if (!s->group.empty()) {
                focus(*s);
                return true;
            }
    }

    const bool forward = key == Key::Tab || key == Key::Right || key == Key::Down;
    std::size_t at = stops.size();
    if (current) {
        const std::string stop = current->group.empty() ? current->id : stop_of_group(current->group, nodes);
        for (std::size_t i = 0; i < stops.size(); ++i)
            if (stops[i]->id == stop) at = i;
    }
    std::size_t next = 0;
    if (at == stops.size())
        next = forward ? 0 : stops.size() - 1;
    else
        next = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
    focus(*stops[next]);
    return true;
}

bool KeyboardFocus::type_digit(int digit, const std::vector<AccessNode>& nodes, long long frame) {
    const AccessNode* current = ring() ? control_named(nodes, focus_) : nullptr;
    if (!current || current->group.empty() || digit < 0 || digit > 9) return false;
    // The group's control whose name is that number, alone or before a comma.
    const auto numbered = [&](int number) -> const AccessNode* {
        const std::string text = std::to_string(number);
        for (const AccessNode& n : nodes)
            if (n.is_control() && n.group == current->group && n.name.starts_with(text) &&
                (n.name.size() == text.size() || n.name[text.size()] == ','))
                return &n;
        return nullptr;
    };
    if (!numbered(1)) return false;  // a group of no numbers
    const bool joined = typed_ >= 1 && frame - typed_frame_ <= kDigitFrames;
    const AccessNode* to = joined ? numbered(typed_ * 10 + digit) : nullptr;
    if (to) {
        typed_ = -1;
    } else {
        to = numbered(digit);
        typed_ = digit;
        typed_frame_ = frame;
    }
    if (to) focus(*to);
    return true;
}

void draw_focus_ring(DrawList& draw, const Box& box) {
    const auto frame = [&](double out, double in, Color c) {
        const Box o{box.x1 - out, box.y1 - out, box.x2 + out, box.y2 + out};
        const Box i{box.x1 - in, box.y1 - in, box.x2 + in, box.y2 + in};
        draw.rect(o.x1, o.y1, o.x2, i.y1, c);
        draw.rect(o.x1, i.y2, o.x2, o.y2, c);
        draw.rect(o.x1, i.y1, i.x1, i.y2, c);
        draw.rect(i.x2, i.y1, o.x2, i.y2, c);
    };
    // A blue found nowhere in the game's art, between dark edges.
    constexpr Color kDark{8, 10, 24, 255};
    constexpr Color kLight{70, 200, 255, 255};
    frame(7, 5, kDark);
    frame(5, 2, kLight);
    frame(2, 0, kDark);
}

}  // namespace ardessa
