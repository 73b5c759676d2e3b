// The window: opens it, turns the system's events into the game's per-frame
// input, and shows a frame's draw list. The window loop and the window tests
// drive it one frame at a time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/canvas_mapping.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/input.hpp"
#include "platform/sdl/frame_compositor.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/video_system.hpp"
#include "platform/sdl/window_place.hpp"

namespace ardessa {

class Audio;

// How the window opens.
struct WindowRequest {
    // In screen points; a size below the smallest window opens at that size.
    int width = kCanvasWidth;
    int height = kCanvasHeight;
    // The top-left corner of the window's inside, in screen points; none:
    // centred on the first display.
    std::optional<std::pair<int, int>> at;
    // Full screen; the window's place and size are those it returns to.
    bool fullscreen = false;
    // SDL's own software renderer instead of the accelerated one.
    bool software = false;
};

class SdlFrontEnd {
public:
    // The art of `art`, which outlives the front end, from `assets_dir`.
    SdlFrontEnd(const ArtList& art, std::string assets_dir);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Opens the resizable "Ardessa" window, at least kMinWindowWidth x
    // kMinWindowHeight, and starts drawing in it; false (logged) when no
    // window can be had. The same as open_window, then start_drawing.
    bool open(const WindowRequest& request);
    // The two steps apart, so that the window opens while the renderer is
    // still being chosen.
    bool open_window(const WindowRequest& request);
    bool start_drawing(bool software);
    // Draws with the other renderer from now on, in the same window, which
    // keeps its place, its size and its state. GL is loaded before the old
    // renderer goes, so that the window is without a picture only while SDL
    // makes its system window anew for GL. Every image is made again:
    // adopt() what was decoded for the picture on view, then use_sprites()
    // and present() it. False when no renderer could be had at all; when
    // the accelerated one cannot, the software one draws again.
    bool change_renderer(bool software);
    // Whether SDL's own software renderer draws.
    bool software() const;

    // Reads every pending event. Touches, the game's keys and the Back key
    // are added to `input`, in the order they happened, and `was_away` is set
    // when the app went to or came back from the background, or was
    // minimised or restored. F11 and Alt+Enter switch full screen; F2 and F3
    // are counted (see speech_presses()); Escape leaves full screen and is
    // otherwise the Back key. Returns false once the system has asked the
    // app to quit.
    bool pump(FrameInput& input);

    // The pointer is a hand over what takes touches and the arrow elsewhere.
    // `takes_touch(x, y)` says whether a touch at a canvas point would reach a
    // control; it is asked only when the pointer has moved or the picture
    // changed (`picture_changed`), and the pointer is set only when it
    // changes.
    void update_pointer(const std::function<bool(double, double)>& takes_touch, bool picture_changed);
    bool pointer_is_hand() const;
    // How many times the pointer was changed.
    int pointer_changes() const { return pointer_changes_; }

    // Where the window is while it is a window (its place and size are kept
    // through full screen and back), and whether it is full screen now.
    const WindowPlace& place() const { return place_; }
    // Counts the changes of place(), from 1 once the window is open.
    unsigned place_changes() const { return place_changes_; }
    // Counts the presses of the speech key (F2) and of the announcement
    // key (F3), which are the window's, never the game's.
    unsigned speech_presses() const { return speech_presses_; }
    unsigned telling_presses() const { return telling_presses_; }

    // Shows the frame, drawing only what changed since the last one shown;
    // an unchanged frame is not presented at all (see FrameCompositor).
    Presented present(const DrawList& list);

    // The sprites of the screen being entered, whose first frame is `first`
    // (see FrameCompositor::use_sprites); the rest are released.
    void use_sprites(std::span<const std::string> names, const DrawList& first);
    // Images decoded while the window opened.
    void adopt(std::vector<SpriteStore::Decoded> images);

    // Music pauses while the app is in the background or minimised.
    void set_audio(Audio* audio) { audio_ = audio; }
    // In the background (mobile): nothing should be drawn.
    bool background() const { return background_; }
    bool quit_requested() const { return quit_; }

    bool fullscreen() const;
    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!fullscreen()); }

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

private:
    // Finger positions as the system reported them, before any renderer
    // rewrites them (one with a logical size clamps them to its canvas, which
    // would turn a tap in a letterbox bar into a tap on the canvas edge).
    struct RawFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        std::uint32_t timestamp;
        float x, y;
    };
    static int watch(void* self, SDL_Event* event);
    bool raw_finger(const SDL_TouchFingerEvent& e, float& x, float& y);
    void handle(const SDL_Event& e, FrameInput& input);
    // A mouse position in window coordinates on the canvas.
    CanvasPoint mouse_to_canvas(int x, int y) const;
    // True when the app went away or came back.
    bool update_pause();
    void key_down(const SDL_KeyboardEvent& e, FrameInput& input);
    void note_place();

    const ArtList* art_;
    std::string assets_dir_;
    VideoSystem video_;
    bool watching_ = false;
    sdl::Window window_;
    sdl::Renderer renderer_;
    std::unique_ptr<FrameCompositor> compositor_;
    Audio* audio_ = nullptr;
    bool quit_ = false;
    bool background_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    std::mutex fingers_mutex_;
    std::deque<RawFinger> fingers_;
    // The pointer: where it is in the window, whether it is in the window at
    // all, and whether it moved since update_pointer last looked.
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    int mouse_x_ = 0, mouse_y_ = 0;
    bool mouse_in_ = false;
    bool pointer_moved_ = false;
    bool hand_shown_ = false;
    int pointer_changes_ = 0;
    WindowPlace place_;
    unsigned place_changes_ = 0;
    unsigned speech_presses_ = 0;
    unsigned telling_presses_ = 0;
};

}  // namespace ardessa
