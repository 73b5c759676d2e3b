// The page's side of the browser front end, as C++ calls it: every call into
// the page's JavaScript (web/app.js, object `Module.page`) goes through one
// of these, so this file is the whole seam between the two. Sizes and
// positions are in the canvas element's device pixels.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"

namespace ardessa::page {

// --- The canvas element ---
// Its size in device pixels (the window's size times the pixel ratio).
int output_width();
int output_height();
// Places the logical canvas at (x, y), w x h pixels, in the element and
// fills the bars around it with `bars`; every later call draws relative
// to the canvas's top-left corner.
void place_canvas(int x, int y, int w, int h, Color bars);
// Restricts drawing to a rectangle and clears it to black, until end_region.
void begin_region(int x, int y, int w, int h);
void end_region();
void fill_rect(int x, int y, int w, int h, Color color);

// --- Images ---
// The sprite of catalogue index `id`: its file (relative to the site) and
// how many frames its image holds side by side. Said once for each.
void define_sprite(int id, std::string_view file, int frames);
// Asks for sprite `id` decoded at `frame_w` x `frame_h` pixels a frame;
// it arrives later (see sprite_ready). Nothing is done when it is held, or
// being decoded, at that size.
void load_sprite(int id, int frame_w, int frame_h);
// Releases the image of every sprite not among `ids`.
void keep_sprites(const int* ids, int count);
// Whether sprite `id` can be drawn (decoded at some size, or failed and
// drawn as a placeholder).
bool sprite_ready(int id);
// Draws a frame of sprite `id` into the rectangle. One that is not ready
// yet draws nothing, and the page reports it through take_stale().
void draw_sprite(int id, int frame, int x, int y, int w, int h);
// True once since an image arrived that a drawn frame lacked.
bool take_stale();
// The alpha-weighted mean colour of a band along two opposite edges of a
// sprite's first frame as decoded: its left and right ones (`sides`), or its
// top and bottom. Nothing while the image has not come.
std::optional<Color> sprite_edges(int id, bool sides);

// --- Text ---
// Font `font` (the Font enum's value) from its file; ready once loaded.
void define_font(int font, std::string_view file);
bool font_ready(int font);
// A line's width, and the font's ascent and line height, at `px` pixels a
// line (the font's em size), in pixels.
double text_width(int font, int px, const char* line);
int font_ascent(int font, int px);
int font_height(int font, int px);
// A line with its left end at x and its baseline at y.
void draw_text(int font, int px, const char* line, int x, int baseline, Color color);

// --- Sound ---
void define_sound(int id, std::string_view file);
void play_sound(int id, bool loop);
void stop_sound(int id);
bool sound_playing(int id);
void pause_sound();
void resume_sound();

// --- The rest ---
void open_url(std::string_view url);
// The save folder changed: the page copies it to IndexedDB (once the
// current copy is done, if one is under way).
void persist();
// A frame was shown: `kind` 0 unchanged (nothing drawn), 1 in part, 2 whole;
// `frames` game frames ran since the last one. The first one drawn takes
// the loading screen away.
void presented(int kind, int frames);
// The screen on view changed; `title` is the title screen, where Back has
// nothing to do in a page (it cannot close itself).
void screen_changed(std::string_view name, bool title);

// --- For screen readers, and a phone ---
// What the screen offers changed (see access_json): the page's mirror of it
// follows.
void access_changed(std::string_view json);
// How much the player chose to hear, as the page's storage keeps it.
Telling stored_telling();
// Said by the page's live regions: politely, or at once.
void announce(std::string_view text, bool assertive);
// A short buzz, where the device has one.
void vibrate(int milliseconds);
// A draw or autoplay runs (the screen is to stay awake), or no longer.
void busy(bool busy);

}  // namespace ardessa::page
