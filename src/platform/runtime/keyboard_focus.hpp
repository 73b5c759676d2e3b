// The keyboard's focus on a screen: which control it is on, and whether its
// ring is on view. Tab and Shift+Tab go through the screen's controls in
// reading order, a group of controls (the grid of numbers) being one stop
// that remembers where it was left; the arrow keys move inside a group, by
// the places of its controls. The ring shows from the first move of the
// keyboard and hides at a touch; until then nothing changes on the screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/access.hpp"
#include "platform/runtime/input.hpp"

namespace ardessa {

// Tab, Shift+Tab and the arrows: the keys that move the focus.
inline bool moves_focus(Key key) {
    return key == Key::Tab || key == Key::BackTab || key == Key::Up || key == Key::Down || key == Key::Left ||
           key == Key::Right;
}

class KeyboardFocus {
public:
    // Tab, Shift+Tab or an arrow over the controls `nodes` (a screen's, in
    // reading order): the focus moves and the ring shows. False for any
    // other key, which changes nothing.
    bool navigate(Key key, const std::vector<AccessNode>& nodes);
    // Put the focus on a control by its id (the page's own focus moved
    // there), with the ring; an empty id hides the ring.
    void set(const std::string& id, const std::vector<AccessNode>& nodes);
    void hide_ring() { ring_ = false; }
    // The focus moved by the screen itself (an offer opening from the
    // focused control, then closing): the ring stays on view, or hidden, as
    // it was.
    void move_to(const std::string& id) { focus_ = id; }
    // A digit typed in `frame` while the focus is in a group of numbers
    // (the board): the focus goes to the number typed, a second digit
    // within kDigitFrames of the first joining it (3 then 7: 37) when that
    // number is there. False, changing nothing, when the focus is in no
    // such group or no number of it begins so.
    bool type_digit(int digit, const std::vector<AccessNode>& nodes, long long frame);
    static constexpr long long kDigitFrames = 60;  // a second

    const std::string& focused() const { return focus_; }
    bool ring() const { return ring_ && !focus_.empty(); }
    // The tab stop of a group: the control it remembers, or its first.
    bool is_tab_stop(const AccessNode& node, const std::vector<AccessNode>& nodes) const;

private:
    void focus(const AccessNode& node);
    std::string stop_of_group(const std::string& group, const std::vector<AccessNode>& nodes) const;

    std::string focus_;
    bool ring_ = false;
    std::map<std::string, std::string> last_in_group_;
    int typed_ = -1;  // the digit typed before, or -1
    long long typed_frame_ = 0;
};

// The ring around a focused control's box: a bright blue between two dark
// edges, so that it shows on any art.
void draw_focus_ring(DrawList& draw, const Box& box);

}  // namespace ardessa
