#include "platform/web/page.hpp"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

// The bodies run in the page; `Module.page` is web/app.js's painter, sound
// and storage.

EM_JS(int, ardessa_output_width, (), { return Module.page.outputWidth(); });
EM_JS(int, ardessa_output_height, (), { return Module.page.outputHeight(); });
EM_JS(void, ardessa_place_canvas, (int x, int y, int w, int h, int r, int g, int b),
      { Module.page.placeCanvas(x, y, w, h, r, g, b); });
EM_JS(void, ardessa_begin_region, (int x, int y, int w, int h), { Module.page.beginRegion(x, y, w, h); });
EM_JS(void, ardessa_end_region, (), { Module.page.endRegion(); });
EM_JS(void, ardessa_fill_rect, (int x, int y, int w, int h, int r, int g, int b, int a),
      { Module.page.fillRect(x, y, w, h, r, g, b, a); });
EM_JS(void, ardessa_define_sprite, (int id, const char* file, int frames),
      { Module.page.defineSprite(id, UTF8ToString(file), frames); });
EM_JS(void, ardessa_load_sprite, (int id, int w, int h), { Module.page.loadSprite(id, w, h); });
EM_JS(void, ardessa_keep_sprites, (const int* ids, int count),
      { Module.page.keepSprites(HEAP32.subarray(ids >> 2, (ids >> 2) + count)); });
EM_JS(int, ardessa_sprite_ready, (int id), { return Module.page.spriteReady(id) ? 1 : 0; });
EM_JS(void, ardessa_draw_sprite, (int id, int frame, int x, int y, int w, int h),
      { Module.page.drawSprite(id, frame, x, y, w, h); });
EM_JS(int, ardessa_take_stale, (), { return Module.page.takeStale() ? 1 : 0; });
EM_JS(int, ardessa_sprite_edges, (int id, int sides), { return Module.page.spriteEdges(id, sides != 0); });
EM_JS(void, ardessa_define_font, (int font, const char* file), { Module.page.defineFont(font, UTF8ToString(file)); });
EM_JS(int, ardessa_font_ready, (int font), { return Module.page.fontReady(font) ? 1 : 0; });
EM_JS(double, ardessa_text_width, (int font, int px, const char* line),
      { return Module.page.textWidth(font, px, UTF8ToString(line)); });
EM_JS(int, ardessa_font_ascent, (int font, int px), { return Module.page.fontAscent(font, px); });
EM_JS(int, ardessa_font_height, (int font, int px), { return Module.page.fontHeight(font, px); });
EM_JS(void, ardessa_draw_text, (int font, int px, const char* line, int x, int y, int r, int g, int b, int a),
      { Module.page.drawText(font, px, UTF8ToString(line), x, y, r, g, b, a); });
EM_JS(void, ardessa_define_sound, (int id, const char* file), { Module.page.defineSound(id, UTF8ToString(file)); });
EM_JS(void, ardessa_play_sound, (int id, int loop), { Module.page.playSound(id, loop != 0); });
EM_JS(void, ardessa_stop_sound, (int id), { Module.page.stopSound(id); });
EM_JS(int, ardessa_sound_playing, (int id), { return Module.page.soundPlaying(id) ? 1 : 0; });
EM_JS(void, ardessa_pause_sound, (), { Module.page.pauseSound(); });
EM_JS(void, ardessa_resume_sound, (), { Module.page.resumeSound(); });
EM_JS(void, ardessa_open_url, (const char* url), { Module.page.openUrl(UTF8ToString(url)); });
EM_JS(void, ardessa_persist, (), { Module.page.persist(); });
EM_JS(void, ardessa_presented, (int kind, int frames), { Module.page.presented(kind, frames); });
EM_JS(void, ardessa_screen_changed, (const char* name, int title),
      { Module.page.screenChanged(UTF8ToString(name), title != 0); });
EM_JS(int, ardessa_stored_telling, (), { return Module.page.storedTelling(); });
EM_JS(void, ardessa_access_changed, (const char* json), { Module.page.accessChanged(UTF8ToString(json)); });
EM_JS(void, ardessa_announce, (const char* text, int assertive),
      { Module.page.announce(UTF8ToString(text), assertive != 0); });
EM_JS(void, ardessa_vibrate, (int ms), { Module.page.vibrate(ms); });
EM_JS(void, ardessa_busy, (int busy), { Module.page.busy(busy != 0); });

namespace ardessa::page {

int output_width() { return ardessa_output_width(); }
int output_height() { return ardessa_output_height(); }
void place_canvas(int x, int y, int w, int h, Color bars) { ardessa_place_canvas(x, y, w, h, bars.r, bars.g, bars.b); }
void begin_region(int x, int y, int w, int h) { ardessa_begin_region(x, y, w, h); }
void end_region() { ardessa_end_region(); }
void fill_rect(int x, int y, int w, int h, Color c) { ardessa_fill_rect(x, y, w, h, c.r, c.g, c.b, c.a); }

void define_sprite(int id, std::string_view file, int frames) {
    ardessa_define_sprite(id, std::string(file).c_str(), frames);
}
void load_sprite(int id, int frame_w, int frame_h) { ardessa_load_sprite(id, frame_w, frame_h); }
void keep_sprites(const int* ids, int count) { ardessa_keep_sprites(ids, count); }
bool sprite_ready(int id) { return ardessa_sprite_ready(id) != 0; }
void draw_sprite(int id, int frame, int x, int y, int w, int h) { ardessa_draw_sprite(id, frame, x, y, w, h); }
bool take_stale() { return ardessa_take_stale() != 0; }
std::optional<Color> sprite_edges(int id, bool sides) {
    const int rgb = ardessa_sprite_edges(id, sides ? 1 : 0);
    if (rgb < 0) return std::nullopt;
    return Color{static_cast<std::uint8_t>(rgb >> 16 & 0xff), static_cast<std::uint8_t>(rgb >> 8 & 0xff),
                 static_cast<std::uint8_t>(rgb & 0xff), 255};
}

void define_font(int font, std::string_view file) { ardessa_define_font(font, std::string(file).c_str()); }
bool font_ready(int font) { return ardessa_font_ready(font) != 0; }
double text_width(int font, int px, const char* line) { return ardessa_text_width(font, px, line); }
int font_ascent(int font, int px) { return ardessa_font_ascent(font, px); }
int font_height(int font, int px) { return ardessa_font_height(font, px); }
void draw_text(int font, int px, const char* line, int x, int baseline, Color c) {
    ardessa_draw_text(font, px, line, x, baseline, c.r, c.g, c.b, c.a);
}

void define_sound(int id, std::string_view file) { ardessa_define_sound(id, std::string(file).c_str()); }
void play_sound(int id, bool loop) { ardessa_play_sound(id, loop ? 1 : 0); }
void stop_sound(int id) { ardessa_stop_sound(id); }
bool sound_playing(int id) { return ardessa_sound_playing(id) != 0; }
void pause_sound() { ardessa_pause_sound(); }
void resume_sound() { ardessa_resume_sound(); }

void open_url(std::string_view url) { ardessa_open_url(std::string(url).c_str()); }
void persist() { ardessa_persist(); }
void presented(int kind, int frames) { ardessa_presented(kind, frames); }
void screen_changed(std::string_view name, bool title) {
    ardessa_screen_changed(std::string(name).c_str(), title ? 1 : 0);
}

void access_changed(std::string_view json) { ardessa_access_changed(std::string(json).c_str()); }

Telling stored_telling() {
    const int t = ardessa_stored_telling();
    return t >= 0 && t < kTellings ? static_cast<Telling>(t) : Telling::EveryBall;
}
void announce(std::string_view text, bool assertive) { ardessa_announce(std::string(text).c_str(), assertive ? 1 : 0); }
void vibrate(int milliseconds) { ardessa_vibrate(milliseconds); }
void busy(bool busy) { ardessa_busy(busy ? 1 : 0); }

}  // namespace ardessa::page
