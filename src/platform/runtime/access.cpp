#include "platform/runtime/access.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/json.hpp"

namespace ardessa {
namespace {

// A text's box is only wanted for the reading order: its width is guessed
// from its length at the font's usual size.
constexpr double kTextHeight = 22;
constexpr double kCharWidth = 10;

}  // namespace

Box text_box(std::string_view text, double x, double y, Align align) {
    std::size_t longest = 0, line = 0, lines = 1;
    for (const char ch : text) {
        if (ch == '\n') {
            ++lines;
            line = 0;
            continue;
        }
        // UTF-8 continuation bytes take no room of their own.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) longest = std::max(longest, ++line);
    }
    const double w = static_cast<double>(longest) * kCharWidth;
    const double x1 = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    return {x1, y, x1 + w, y + kTextHeight * static_cast<double>(lines)};
}

namespace {

Box text_box(const DrawCommand& c) { return text_box(c.name, c.x, c.y, c.align); }

Box united(const Box& a, const Box& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Items in reading order by their boxes: lines from the top, where an item
// whose top is above the bottom of the line so far (less a little slack)
// joins it; left to right on a line. Stable for equal places.
template <class Item, class BoxOf>
void order_by_lines(std::vector<Item>& items, BoxOf box_of) {
    constexpr double kSlack = 4;
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return box_of(a).y1 < box_of(b).y1; });
    std::vector<Item> out;
    out.reserve(items.size());
    std::size_t begin = 0;
    while (begin < items.size()) {
        double bottom = box_of(items[begin]).y2;
        std::size_t end = begin + 1;
        while (end < items.size() && box_of(items[end]).y1 < bottom - kSlack) {
            bottom = std::max(bottom, box_of(items[end]).y2);
            ++end;
        }
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(begin),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](const Item& a, const Item& b) { return box_of(a).x1 < box_of(b).x1; });
        begin = end;
    }
}

}  // namespace

void AccessSheet::fold(std::string_view bytes) {
    // FNV-1a, with the length first so that "ab","c" and "a","bc" differ.
    fold(static_cast<long long>(bytes.size()));
    for (const char c : bytes) print_ = (print_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
}

void AccessSheet::fold(long long value) {
    for (int k = 0; k < 8; ++k)
        print_ = (print_ ^ ((static_cast<unsigned long long>(value) >> (8 * k)) & 0xFF)) * 1099511628211ull;
}

void AccessSheet::fold(double value) {
    long long bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    fold(bits);
}

void AccessSheet::fold_node(AccessRole role, std::string_view name, bool disabled, bool on, std::string_view group,
                            const Box& box, std::string_view id) {
    fold(static_cast<long long>(role) | (disabled ? 16 : 0) | (on ? 32 : 0));
    fold(name);
    fold(group);
    fold(id);
    for (const double v : {box.x1, box.y1, box.x2, box.y2}) fold(v);
}

void AccessSheet::control(const Object& self, AccessRole role, std::string name, bool disabled, bool on,
                          std::string group) {
    ++added_;
    if (!keep_) {
        fold_node(role, name, disabled, on, group, self.bbox(), self.name());
        return;
    }
    AccessNode n;
    n.role = role;
    n.name = std::move(name);
    n.disabled = disabled;
    n.on = on;
    n.group = std::move(group);
    n.box = self.bbox();
    n.id = self.name();
    nodes_.push_back(std::move(n));
}

void AccessSheet::text(std::string text, Box box, std::string group) {
    ++added_;
    if (!keep_) {
        fold_node(AccessRole::Text, text, false, false, group, box, {});
        return;
    }
    AccessNode n;
    n.name = std::move(text);
    n.box = box;
    n.group = std::move(group);
    nodes_.push_back(std::move(n));
}

void AccessSheet::cell(AccessRole role, std::string text, Box box, std::string group) {
    ++added_;
    if (!keep_) {
        fold_node(role, text, false, false, group, box, {});
        return;
    }
    AccessNode n;
    n.role = role;
    n.name = std::move(text);
    n.box = box;
    n.group = std::move(group);
    nodes_.push_back(std::move(n));
}

void AccessSheet::read_after(std::string id) {
    if (!keep_) {
        fold(id);
        return;
    }
    if (!nodes_.empty()) nodes_.back().after = std::move(id);
}

void add_drawn_texts(AccessSheet& sheet, const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to,
                     std::string_view group) {
    // A label and its figure drawn on one line are one text, read left to right.
    struct Part {
        std::string text;
        Box box;
    };
    std::vector<std::vector<Part>> lines;
    std::vector<double> line_y;
    for (std::size_t i = from; i < to && i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind != DrawCommand::Kind::Text || c.name.empty()) continue;
        if (lines.empty() || std::abs(c.y - line_y.back()) >= 1) {
            lines.emplace_back();
            line_y.push_back(c.y);
        }
        lines.back().push_back({c.name, text_box(c)});
    }
    for (auto& parts : lines) {
        std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.box.x1 < b.box.x1; });
        std::string text;
        Box box = parts.front().box;
        for (const Part& p : parts) {
            if (!text.empty()) text += ' ';
            text += p.text;
            box = united(box, p.box);
        }
        sheet.text(spoken_text(text), box, std::string(group));
    }
}

const AccessNode* control_named(const std::vector<AccessNode>& nodes, const std::string& id) {
    if (id.empty()) return nullptr;
    for (const AccessNode& n : nodes)
        if (n.is_control() && n.id == id) return &n;
    return nullptr;
}

std::string spoken_text(std::string_view text) {
    std::string spoken;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ' ' && !spoken.empty() && spoken.back() == ' ') continue;
        // Money below zero, "$-0.15" on the canvas, is "minus $0.15" to a
        // listener, who would hear "dollar dash".
        if (ch == '$' && i + 1 < text.size() && text[i + 1] == '-') {
            spoken += "minus $";
            ++i;
            continue;
        }
        spoken += ch;
    }
    return spoken;
}

void sort_reading_order(std::vector<AccessNode>& nodes) {
    // Blocks: every group's nodes together, where its first node stood.
    struct Block {
        std::vector<AccessNode> nodes;
        Box box;
    };
    std::vector<Block> blocks;
    std::map<std::string, std::size_t> by_group;
    for (AccessNode& n : nodes) {
        if (!n.group.empty()) {
            const auto [it, fresh] = by_group.try_emplace(n.group, blocks.size());
            if (!fresh) {
                Block& b = blocks[it->second];
                b.box = united(b.box, n.box);
                b.nodes.push_back(std::move(n));
                continue;
            }
        }
        blocks.push_back({{}, n.box});
        blocks.back().nodes.push_back(std::move(n));
    }
    for (Block& b : blocks) {
        // A group of controls (a grid) reads by its places; texts keep the
        // order their object gave them.
        const bool controls =
            std::all_of(b.nodes.begin(), b.nodes.end(), [](const AccessNode& n) { return n.is_control(); });
        if (controls) order_by_lines(b.nodes, [](const AccessNode& n) { return n.box; });
    }
    order_by_lines(blocks, [](const Block& b) { return b.box; });
    // A block read after a control goes right behind that control's block
    // (a block whose control is not there stays where its place put it).
    const auto holds = [](const Block& b, const std::string& id) {
        return std::any_of(b.nodes.begin(), b.nodes.end(),
                           [&](const AccessNode& n) { return n.is_control() && n.id == id; });
    };
    std::vector<Block> followers;
    for (auto it = blocks.begin(); it != blocks.end();) {
        const std::string& after = it->nodes.front().after;
        const bool there = !after.empty() && std::any_of(blocks.begin(), blocks.end(),
                                                         [&](const Block& b) { return &b != &*it && holds(b, after); });
        if (!there) {
            ++it;
            continue;
        }
        followers.push_back(std::move(*it));
        it = blocks.erase(it);
    }
    std::map<std::string, std::ptrdiff_t> placed;  // followers of each control so far, kept in their order
    for (Block& f : followers) {
        const std::string after = f.nodes.front().after;
        const auto holder = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return holds(b, after); });
        if (holder == blocks.end()) {
            blocks.push_back(std::move(f));
            continue;
        }
        blocks.insert(holder + 1 + placed[after]++, std::move(f));
    }
    // A dialog is over the screen: it is read, and reached, first.
    std::stable_partition(blocks.begin(), blocks.end(), [](const Block& b) {
        return std::any_of(b.nodes.begin(), b.nodes.end(),
                           [](const AccessNode& n) { return n.role == AccessRole::Dialog; });
    });
    nodes.clear();
    for (Block& b : blocks)
        for (AccessNode& n : b.nodes) nodes.push_back(std::move(n));
}

const char* telling_name(Telling telling) {
    switch (telling) {
        case Telling::EveryBall:
            return "every ball";
        case Telling::HitsAndResults:
            return "hits and results";
        case Telling::ResultsOnly:
            break;
    }
    return "results only";
}

const char* role_name(AccessRole role) {
    switch (role) {
        case AccessRole::Button:
            return "button";
        case AccessRole::Toggle:
            return "toggle";
        case AccessRole::Switch:
            return "switch";
        case AccessRole::Radio:
            return "radio";
        case AccessRole::Dialog:
            return "dialog";
        case AccessRole::Header:
            return "header";
        case AccessRole::Cell:
            return "cell";
        case AccessRole::Text:
            break;
    }
    return "text";
}

namespace {

void add_node_json(std::string& s, const AccessNode& n) {
    s += "{\"role\":\"";
    s += role_name(n.role);
    s += "\",\"name\":" + json::quote(n.name);
    if (n.is_control()) {
        s += ",\"id\":" + json::quote(n.id);
        if (n.role == AccessRole::Toggle || n.role == AccessRole::Switch || n.role == AccessRole::Radio)
            s += ",\"on\":" + json::boolean(n.on);
        s += ",\"disabled\":" + json::boolean(n.disabled) + ",\"stop\":" + json::boolean(n.tab_stop);
    }
    if (!n.group.empty()) s += ",\"group\":" + json::quote(n.group);
    s += ",\"box\":[" + json::number(n.box.x1) + "," + json::number(n.box.y1) + "," + json::number(n.box.x2) + "," +
         json::number(n.box.y2) + "]}";
}

std::string tree_head(const AccessTree& tree) {
    return "{\"title\":" + json::quote(tree.title) + ",\"focus\":" + json::quote(tree.focus) +
           ",\"ring\":" + json::boolean(tree.ring);
}

// Same title and the same nodes by role, control and block, in order: the
// page's elements stand as they are and only what they say changes.
bool same_shape(const AccessTree& a, const AccessTree& b) {
    if (a.title != b.title || a.nodes.size() != b.nodes.size()) return false;
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        const AccessNode &x = a.nodes[i], &y = b.nodes[i];
        if (x.role != y.role || x.id != y.id || x.group != y.group) return false;
    }
    return true;
}

}  // namespace

std::string access_json(const AccessTree& tree) {
    std::string s = tree_head(tree) + ",\"nodes\":[";
    bool first = true;
    for (const AccessNode& n : tree.nodes) {
        if (!first) s += ',';
        first = false;
        add_node_json(s, n);
    }
    return s + "]}";
}

std::string access_change_json(const AccessTree* before, const AccessTree& now) {
    if (!before || !same_shape(*before, now)) return access_json(now);
    std::string s = tree_head(now) + ",\"changed\":[";
    bool first = true;
    for (std::size_t i = 0; i < now.nodes.size(); ++i) {
        if (now.nodes[i] == before->nodes[i]) continue;
        if (!first) s += ',';
        first = false;
        s += "[" + std::to_string(i) + ",";
        add_node_json(s, now.nodes[i]);
        s += "]";
    }
    return s + "]}";
}

}  // namespace ardessa
