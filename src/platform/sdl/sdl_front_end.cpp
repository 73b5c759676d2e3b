#include "platform/sdl/sdl_front_end.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "platform/log.hpp"
#include "platform/runtime/canvas_mapping.hpp"
#include "platform/sdl/key_map.hpp"
#include "platform/services.hpp"
#include "platform/utf8_path.hpp"

namespace ardessa {

SdlFrontEnd::SdlFrontEnd(const ArtList& art, std::string assets_dir) : art_(&art), assets_dir_(std::move(assets_dir)) {}

SdlFrontEnd::~SdlFrontEnd() {
    compositor_.reset();
    renderer_.reset();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    window_.reset();
    if (watching_) SDL_DelEventWatch(&SdlFrontEnd::watch, this);
    video_.stop();
    // The last user of SDL releases what it holds behind the subsystems too
    // (the desktop bus connection, hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlFrontEnd::open(const WindowRequest& request) { return open_window(request) && start_drawing(request.software); }

bool SdlFrontEnd::open_window(const WindowRequest& request) {
    // Android's Back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The first click on a window without focus is a real press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    std::string why;
    if (!video_.start(why)) {
        log_error("cannot start the video system: " + why);
        return false;
    }
    // Registered before the renderer's own watcher, so it sees fingers first.
    if (!watching_) SDL_AddEventWatch(&SdlFrontEnd::watch, this);
    watching_ = true;

    const int w = std::clamp(request.width, kMinWindowWidth, kMaxWindowLength);
    const int h = std::clamp(request.height, kMinWindowHeight, kMaxWindowLength);
    int x = 0, y = 0;
    if (request.at) {
        std::tie(x, y) = *request.at;
    } else {
        SDL_Rect d{0, 0, w, h};
        SDL_GetDisplayBounds(0, &d);
        x = d.x + (d.w - w) / 2;
        y = d.y + (d.h - h) / 2;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Ardessa", x, y, w, h, flags));
    if (!window_) {
        log_error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kMinWindowWidth, kMinWindowHeight);
    const std::string icon = utf8_of_path(path_of_utf8(assets_dir_) / path_of_utf8(art_->icon));
    if (sdl::Surface s{IMG_Load(icon.c_str())}) SDL_SetWindowIcon(window_.get(), s.get());
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);

    place_ = {x, y, w, h, request.fullscreen};
    place_changes_ = 1;
    note_place();
    return true;
}

bool SdlFrontEnd::start_drawing(bool software) {
    if (!window_) return false;
    if (!software) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_) log_info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
    if (!renderer_) {
        // Plain copies into the window's own pixels: no GL behind them
        // (SDL_FRAMEBUFFER_ACCELERATION in the environment still decides).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        log_error(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    // A GL renderer makes the window anew, without the size limits it had.
    SDL_SetWindowMinimumSize(window_.get(), kMinWindowWidth, kMinWindowHeight);
    compositor_ = std::make_unique<FrameCompositor>(renderer_.get(), *art_, assets_dir_);
    return true;
}

bool SdlFrontEnd::change_renderer(bool software) {
    if (!window_) return false;
    const bool gl = !software && SDL_GL_LoadLibrary(nullptr) == 0;
    const WindowPlace was = place_;
    compositor_.reset();
    renderer_.reset();
    const bool drawing = start_drawing(software);
    // start_drawing's renderer holds GL loaded as long as it needs it.
    if (gl) SDL_GL_UnloadLibrary();
    if (!drawing) return false;
    // The window made anew is put back where the old one was (a window
    // manager would place it as a new one) and shows the pointer it showed.
    if (!was.fullscreen && !(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED)) {
        int top = 0, left = 0;
        SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_.get(), &x, &y);
        if (x - left != was.x || y - top != was.y) SDL_SetWindowPosition(window_.get(), was.x + left, was.y + top);
    }
    if (SDL_Cursor* c = hand_shown_ ? hand_ : arrow_) SDL_SetCursor(c);
    note_place();
    return true;
}

bool SdlFrontEnd::software() const {
    SDL_RendererInfo info{};
    return renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

int SdlFrontEnd::watch(void* self, SDL_Event* event) {
    if (event->type == SDL_FINGERDOWN) {
        auto* fe = static_cast<SdlFrontEnd*>(self);
        const SDL_TouchFingerEvent& t = event->tfinger;
        std::lock_guard lock(fe->fingers_mutex_);
        fe->fingers_.push_back({t.touchId, t.fingerId, t.timestamp, t.x, t.y});
        // Bounded even if some of them never reach the queue.
        while (fe->fingers_.size() > 64) fe->fingers_.pop_front();
    }
    return 0;
}

bool SdlFrontEnd::raw_finger(const SDL_TouchFingerEvent& e, float& x, float& y) {
    std::lock_guard lock(fingers_mutex_);
    while (!fingers_.empty()) {
        const RawFinger f = fingers_.front();
        fingers_.pop_front();
        if (f.touch == e.touchId && f.finger == e.fingerId && f.timestamp == e.timestamp) {
            x = f.x;
            y = f.y;
            return true;
        }
    }
    return false;
}

bool SdlFrontEnd::update_pause() {
    const bool want = background_ || minimised_;
    if (want == paused_) return false;
    paused_ = want;
    if (audio_) {
        if (paused_)
            audio_->pause_all();
        else
            audio_->resume_all();
    }
    return true;
}

void SdlFrontEnd::note_place() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    WindowPlace p = place_;
    p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // Full screen, maximised or minimised, the window's own place is the one
    // it goes back to.
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
        SDL_GetWindowSize(window_.get(), &p.width, &p.height);
        // Under a window manager the place a window is opened or moved at is
        // its frame's, above and left of what it draws in: keep the frame's,
        // or each launch would open the window lower by its title bar.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
            p.x -= left;
            p.y -= top;
        }
    }
    if (p == place_) return;
    place_ = p;
    ++place_changes_;
}

void SdlFrontEnd::key_down(const SDL_KeyboardEvent& e, FrameInput& input) {
    if (e.repeat) return;  // a held key acts once
    const KeyMeaning k = key_meaning(e.keysym);
    switch (k.kind) {
        case KeyMeaning::Kind::Nothing:
            break;
        case KeyMeaning::Kind::Back:
            input.back = true;
            break;
        case KeyMeaning::Kind::Escape:
            if (fullscreen())
                set_fullscreen(false);
            else
                input.back = true;
            break;
        case KeyMeaning::Kind::ToggleFullscreen:
            toggle_fullscreen();
            break;
        case KeyMeaning::Kind::ToggleSpeech:
            ++speech_presses_;
            break;
        case KeyMeaning::Kind::NextTelling:
            ++telling_presses_;
            break;
        case KeyMeaning::Kind::Game:
            input.keys.push_back(k.key);
            break;
    }
}

void SdlFrontEnd::handle(const SDL_Event& e, FrameInput& input) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            if (update_pause()) input.was_away = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            if (update_pause()) input.was_away = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised_ = true;
                if (update_pause()) input.was_away = true;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                minimised_ = false;
                if (update_pause()) input.was_away = true;
            }
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    note_place();
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    mouse_in_ = true;
                    SDL_GetMouseState(&mouse_x_, &mouse_y_);
                    pointer_moved_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    mouse_in_ = false;
                    pointer_moved_ = true;
                    break;
                default:
                    break;
            }
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // What the window shows may be gone or of another size.
                    if (compositor_) compositor_->invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            if (compositor_) compositor_->invalidate();
            break;
        case SDL_RENDER_DEVICE_RESET:
            if (compositor_) compositor_->device_lost();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A touch also arrives as a made-up mouse press; the finger event
            // carries it, so one tap is one touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (const CanvasPoint p = mouse_to_canvas(e.button.x, e.button.y); p.inside)
                input.touches.push_back({p.x, p.y});
            break;
        case SDL_FINGERDOWN: {
            float fx = 0, fy = 0;
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
            if (!raw_finger(e.tfinger, fx, fy)) {
                // Not seen by our watcher: the event's own position, which
                // nothing has rewritten since the canvas is placed by us.
                fx = e.tfinger.x;
                fy = e.tfinger.y;
            }
            if (const CanvasPoint p = output_to_canvas(fx, fy, w, h); p.inside) input.touches.push_back({p.x, p.y});
            break;
        }
        case SDL_MOUSEMOTION:
            // A finger drags no pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_x_ = e.motion.x;
            mouse_y_ = e.motion.y;
            mouse_in_ = true;
            pointer_moved_ = true;
            break;
        case SDL_KEYDOWN:
            key_down(e.key, input);
            break;
        default:
            break;
    }
}

bool SdlFrontEnd::pump(FrameInput& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input);
    return !quit_;
}

CanvasPoint SdlFrontEnd::mouse_to_canvas(int x, int y) const {
    int ww = 0, wh = 0, w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (ww <= 0 || wh <= 0) return {};
    CanvasPoint p = output_to_canvas(static_cast<double>(x) / ww, static_cast<double>(y) / wh, w, h);
    // The canvas pixel under the pointer, as a mouse has always reported it.
    p.x = std::floor(p.x);
    p.y = std::floor(p.y);
    return p;
}

Presented SdlFrontEnd::present(const DrawList& list) {
    if (!compositor_) return Presented::Nothing;
    return compositor_->show(list);
}

void SdlFrontEnd::use_sprites(std::span<const std::string> names, const DrawList& first) {
    if (compositor_) compositor_->use_sprites(names, &first);
}

void SdlFrontEnd::adopt(std::vector<SpriteStore::Decoded> images) {
    if (compositor_) compositor_->adopt(std::move(images));
}

bool SdlFrontEnd::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlFrontEnd::set_fullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log_error(std::string("cannot switch full screen: ") + SDL_GetError());
    // Back to the place and size it had as a window: with no window manager
    // to restore them, the window would keep the screen's size.
    if (!on) {
        SDL_SetWindowSize(window_.get(), place_.width, place_.height);
        SDL_SetWindowPosition(window_.get(), place_.x, place_.y);
    }
    if (compositor_) compositor_->invalidate();
    note_place();
}

void SdlFrontEnd::update_pointer(const std::function<bool(double, double)>& takes_touch, bool picture_changed) {
    if (!pointer_moved_ && !(picture_changed && mouse_in_)) return;
    pointer_moved_ = false;
    bool hand = false;
    if (mouse_in_ && window_ && renderer_) {
        const CanvasPoint p = mouse_to_canvas(mouse_x_, mouse_y_);
        hand = p.inside && takes_touch(p.x, p.y);
    }
    if (hand == hand_shown_) return;
    hand_shown_ = hand;
    ++pointer_changes_;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

bool SdlFrontEnd::pointer_is_hand() const { return hand_ && SDL_GetCursor() == hand_; }

}  // namespace ardessa
