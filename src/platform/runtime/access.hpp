// What a screen offers, said in words: each control's role, name and state,
// and the texts the screen shows. The keyboard's focus and the page's mirror
// for screen readers are both made from it, so what a player hears and what
// the canvas shows come from the same objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/object.hpp"

namespace ardessa {

enum class AccessRole {
    Button,  // acts when pressed
    Toggle,  // a button that stays pressed or not (`on`)
    Switch,  // on or off (`on`)
    Radio,   // one of a group's options, the chosen one `on`: chosen, not disabled
    Dialog,  // a message over the screen that closes when pressed
    Text,    // something the screen shows
    Header,  // a table's column heading: a text, heard with each cell below it
    Cell,    // a table's cell: a text, its row that of the cells beside it
};

struct AccessNode {
    AccessRole role = AccessRole::Text;
    std::string name;
    bool on = false;        // Toggle: pressed; Switch: on
    bool disabled = false;  // a control that would ignore a touch now
    // Nodes read together, in one block: a grid of numbers, a table's rows.
    // Empty: a block of its own.
    std::string group;
    Box box;  // where it stands on the canvas
    // The control, by its object's name: a press reaches it through that
    // name (empty for a text).
    std::string id;
    // Where Tab stops: every control but the members of a group, which is
    // one stop (its member last focused, else its first).
    bool tab_stop = false;
    // A block read right after the block holding this control (an offer
    // read where the control that opened it is), not where its place puts
    // it; empty: where its place puts it.
    std::string after;

    bool is_control() const { return !id.empty(); }
    friend bool operator==(const AccessNode&, const AccessNode&) = default;
};

// What the objects of a room add, each in its describe().
class AccessSheet {
public:
    AccessSheet() = default;
    // A sheet that keeps no nodes, only a print of everything added: equal
    // prints, equal nodes. The room takes one each frame to learn whether
    // its tree changed without building it.
    static AccessSheet print_only() {
        AccessSheet sheet;
        sheet.keep_ = false;
        return sheet;
    }
    // A control of `self`, at its own bounding box, reached by its name.
    void control(const Object& self, AccessRole role, std::string name, bool disabled = false, bool on = false,
                 std::string group = {});
    // A text shown at `box`.
    void text(std::string text, Box box, std::string group = {});
    // A table's heading or cell (`role` Header or Cell) shown at `box`: the
    // table is `group`, its rows the cells on one line, added row by row.
    void cell(AccessRole role, std::string text, Box box, std::string group);
    // The block of the node added last is read right after the block of
    // the control `id`.
    void read_after(std::string id);
    std::vector<AccessNode>& nodes() { return nodes_; }
    // How many nodes were added, kept or not.
    std::size_t added() const { return added_; }
    std::uint64_t print() const { return print_; }
    // Folds more into the print (a print-only sheet's other inputs).
    void fold(std::string_view bytes);
    void fold(double value);
    void fold(long long value);

private:
    void fold_node(AccessRole role, std::string_view name, bool disabled, bool on, std::string_view group,
                   const Box& box, std::string_view id);

    std::vector<AccessNode> nodes_;
    bool keep_ = true;
    std::size_t added_ = 0;
    std::uint64_t print_ = 14695981039346656037ull;  // FNV-1a's offset basis
};

// The box of a text as drawn at (x, y) with `align`, guessed from its
// length (only the reading order and a finger exploring the screen use it).
Box text_box(std::string_view text, double x, double y, Align align);

// The texts an object drew this frame, as nodes: the texts of one line
// joined, each object's in the order it drew them, in one group.
void add_drawn_texts(AccessSheet& sheet, const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to,
                     std::string_view group);

// The control of `nodes` whose id is `id`; nullptr for none (and for an
// empty id).
const AccessNode* control_named(const std::vector<AccessNode>& nodes, const std::string& id);

// A text as a screen reader should hear it: a run of spaces (the canvas
// parts a label from its figure with several) is one.
std::string spoken_text(std::string_view text);

// Reading order: blocks (a group, or a lone node) from top to bottom by the
// lines their boxes make, left to right on a line; a group's controls the
// same way inside it, its texts as they were added.
void sort_reading_order(std::vector<AccessNode>& nodes);

// What a screen offers now, in reading order, with its title.
struct AccessTree {
    std::string title;
    std::vector<AccessNode> nodes;
    // The control the keyboard's focus is on (empty: none), and whether its
    // ring is on view.
    std::string focus;
    bool ring = false;
    friend bool operator==(const AccessTree&, const AccessTree&) = default;
};

// What a watching player is told, as it happens: the page's live regions
// say it, the script driver's dump shows it. Assertive only for what must
// interrupt (the jackpot).
struct Announcement {
    std::string text;
    bool assertive = false;
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

// How much the game says as it plays, the player's choice: every ball, the
// balls that hit and the results, or the results alone (with what else
// changes: the bet, a top-up, a new screen). Kept by each front end beside
// its own settings, never in the save.
enum class Telling { EveryBall = 0, HitsAndResults = 1, ResultsOnly = 2 };
inline constexpr int kTellings = 3;
// "every ball", "hits and results", "results only".
const char* telling_name(Telling telling);
// The choice after `telling`, back to the first after the last.
inline Telling next_telling(Telling telling) {
    return static_cast<Telling>((static_cast<int>(telling) + 1) % kTellings);
}

// The tree as JSON, for the page's mirror and the script driver:
// {"title":..,"focus":..,"ring":..,"nodes":[{"role":..,"name":..,...}]}.
std::string access_json(const AccessTree& tree);
// What the page needs to go from `before` (the tree it has; null for none)
// to `now`: the whole tree, or, when the two have the same shape (title and
// each node's role, control and block), only the nodes that changed, by
// their places: {"title":..,"focus":..,"ring":..,"changed":[[3,{node}],..]}.
// A ball drawn changes a tile and a meter, not the 150 nodes of the screen.
std::string access_change_json(const AccessTree* before, const AccessTree& now);
const char* role_name(AccessRole role);

}  // namespace ardessa
