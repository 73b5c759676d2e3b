#include "platform/web/web_front_end.hpp"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/frames.hpp"
#include "platform/services.hpp"
#include "platform/web/page.hpp"

namespace ardessa {
namespace {

// After a stall (a busy tab, a slow phone) at most this many frames catch
// up; the rest are dropped rather than played fast.
constexpr int kMaxCatchUp = 4;
// The clock in microseconds.
constexpr std::uint64_t kTicksPerSecond = 1'000'000;
// A key's name, or a control's id, as the page hands it over, at most.
constexpr std::size_t kKeyNameSize = 64;

WebFrontEnd* g_front = nullptr;
char g_key_name[kKeyNameSize] = {};

// The key buffer's text, ended inside it whatever the page wrote there.
std::string key_buffer_text() {
    g_key_name[kKeyNameSize - 1] = '\0';
    return g_key_name;
}

std::uint64_t now_ticks() { return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0); }

}  // namespace

WebFrontEnd::WebFrontEnd(const ArtList& art) : compositor_(art), pacer_(kTicksPerSecond, kFrameRate, kMaxCatchUp) {
    g_front = this;
}

WebFrontEnd::~WebFrontEnd() {
    if (g_front == this) g_front = nullptr;
}

void WebFrontEnd::run(std::function<void()> iteration) {
    iteration_ = std::move(iteration);
    // At the display's own rate; the frames themselves are counted by the clock.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebFrontEnd*>(self)->iterate(); }, this, 0, false);
}

void WebFrontEnd::iterate() {
    if (iteration_) iteration_();
    redraw_ = false;
}

int WebFrontEnd::frames_due() {
    if (hidden_) return 0;
    const std::uint64_t now = now_ticks();
    if (!pacing_) {
        pacing_ = true;
        pacer_.start(now);
    }
    const int due = pacer_.take_due(now);
    ran_ += due;
    return due;
}

Presented WebFrontEnd::present(const DrawList& list) {
    const Presented p = compositor_.show(list);
    page::presented(p == Presented::Whole ? 2 : p == Presented::Part ? 1 : 0, ran_);
    ran_ = 0;
    return p;
}

void WebFrontEnd::press(double fx, double fy, bool mouse) {
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    CanvasPoint p = output_to_canvas(fx, fy, page::output_width(), page::output_height());
    if (!p.inside) return;
    if (mouse) {
        p.x = std::floor(p.x);
        p.y = std::floor(p.y);
    }
    pending_.touch({p.x, p.y});
}

void WebFrontEnd::key(std::string_view name) {
    if (name == "back") {
        pending_.back();
        return;
    }
    pending_.key(key_from_name(name).value_or(Key::Other));
}

void WebFrontEnd::activate(const std::string& id) {
    const AccessNode* n = offered_ ? control_named(offered_->nodes, id) : nullptr;
    if (!n) return;
    if (!n->disabled) pending_.touch({n->box.centre_x(), n->box.centre_y()});
    pending_.focus(id);
}

void WebFrontEnd::offer(AccessTree tree) {
    if (offered_ && tree == *offered_) return;
    const std::string change = access_change_json(offered_ ? &*offered_ : nullptr, tree);
    offered_ = std::move(tree);
    page::access_changed(change);
}

void WebFrontEnd::visibility(bool visible) {
    if (visible == !hidden_) return;
    hidden_ = !visible;
    if (hidden_) {
        if (audio_) audio_->pause_all();
        return;
    }
    // Back from the background: the frames start afresh instead of catching
    // up, and the game hears that the app was away.
    pending_.away();
    if (audio_) audio_->resume_all();
    if (pacing_) pacer_.start(now_ticks());
    compositor_.invalidate();
    redraw_ = true;
}

void WebFrontEnd::resized() {
    compositor_.invalidate();
    redraw_ = true;
}

}  // namespace ardessa

// What the page calls, on its events.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ardessa_web_press(double fx, double fy, int mouse) {
    if (ardessa::g_front) ardessa::g_front->press(fx, fy, mouse != 0);
}

// The page writes the key's name here, then calls ardessa_web_key.
EMSCRIPTEN_KEEPALIVE char* ardessa_web_key_buffer() { return ardessa::g_key_name; }

EMSCRIPTEN_KEEPALIVE void ardessa_web_key() {
    if (ardessa::g_front) ardessa::g_front->key(ardessa::key_buffer_text());
}

// The page writes the control's id in the key buffer, then calls these.
EMSCRIPTEN_KEEPALIVE void ardessa_web_activate() {
    if (ardessa::g_front) ardessa::g_front->activate(ardessa::key_buffer_text());
}

EMSCRIPTEN_KEEPALIVE void ardessa_web_focus() {
    if (ardessa::g_front) ardessa::g_front->focus(ardessa::key_buffer_text());
}

EMSCRIPTEN_KEEPALIVE void ardessa_web_back() {
    if (ardessa::g_front) ardessa::g_front->back();
}

EMSCRIPTEN_KEEPALIVE void ardessa_web_visibility(int visible) {
    if (ardessa::g_front) ardessa::g_front->visibility(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void ardessa_web_resized() {
    if (ardessa::g_front) ardessa::g_front->resized();
}

}  // extern "C"
