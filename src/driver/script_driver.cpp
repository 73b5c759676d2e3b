#include "driver/script_driver.hpp"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/json.hpp"
#include "platform/real_text.hpp"
#include "driver/script_command.hpp"
#include "assets/catalog.hpp"
#include "game/game_loop.hpp"

namespace ardessa {
namespace {

const char* font_name(Font f) {
    switch (f) {
        case Font::Title: return "title";
        case Font::Meter: return "meter";
        default: return "body";
    }
}

const char* align_name(Align a) {
    switch (a) {
        case Align::Center: return "center";
        case Align::Right: return "right";
        default: return "left";
    }
}

std::string hex_color(Color c) {
    static const char* digits = "0123456789abcdef";
    std::string s = "#";
    for (int v : {c.r, c.g, c.b}) {
        s += digits[(v >> 4) & 15];
        s += digits[v & 15];
    }
    return s;
}

template <class Array>
std::string array_json(const Array& a, std::size_t first) {
    std::string s = "[";
    for (std::size_t i = first; i < a.size(); ++i) {
        if (i > first) s += ',';
        s += json::number(a[i]);
    }
    return s + "]";
}

std::optional<double> parse_number(std::string_view t) { return read_real(t); }

// The value of a game-wide variable (or `room`) as text; nullopt for an unknown name.
std::optional<std::string> variable_text(const Game& game, std::string_view var) {
    if (var == "room") return game.room().name();
    std::optional<std::string> out;
    for_each_scalar(game.state(), [&](std::string_view name, const auto& field) {
        if (name == var) out = json::number(field);
    });
    return out;
}

bool variable_equals(const Game& game, std::string_view var, std::string_view value) {
    const auto text = variable_text(game, var);
    if (!text) return false;
    if (var == "room") return *text == value;
    const auto want = parse_number(value);
    const auto have = parse_number(*text);
    return want && have && *want == *have;
}

}  // namespace

std::string dump_json(ScriptContext& ctx) {
    const Game& game = ctx.game;
    std::string s = "{\"frame\":" + json::number(game.frame());
    s += ",\"room\":" + json::quote(game.room().name());

    s += ",\"state\":{";
    bool first = true;
    for_each_scalar(game.state(), [&](std::string_view name, const auto& field) {
        if (!first) s += ',';
        first = false;
        s += json::quote(name) + ":" + json::number(field);
    });
    s += ",\"n\":" + array_json(game.state().n, 1);
    s += ",\"hitball\":" + array_json(game.state().hitball, 1);
    s += ",\"z\":" + array_json(game.state().z, 1);
    // The cards of the multi-card screen, with the one on the board (the
    // classic screen's one card is its board).
    if (game.state().cards.size() > 1) {
        s += ",\"card\":" + json::number(game.state().card) + ",\"cards\":[";
        for (std::size_t i = 0; i < game.state().cards.size(); ++i) {
            const Card& c = game.state().cards[i];
            s += std::string(i ? "," : "") + "{\"marked\":" + array_json(marked_numbers(c), 0) +
                 ",\"spots\":" + json::number(c.spots) + ",\"hits\":" + json::number(c.hits) +
                 ",\"paid\":" + json::number(c.paid) + "}";
        }
        s += "]";
    }
    s += "}";

    s += ",\"objects\":[";
    first = true;
    for (const Object* o : game.room().objects()) {
        if (!first) s += ',';
        first = false;
        s += "{\"name\":" + json::quote(o->name()) + ",\"x\":" + json::number(o->x) + ",\"y\":" + json::number(o->y) +
             ",\"sprite\":" + json::quote(o->sprite.name) + ",\"frame\":" + json::number(o->sprite.shown_frame()) +
             ",\"visible\":" + json::boolean(o->sprite.visible) + ",\"suspended\":" + json::boolean(o->suspended()) +
             "}";
    }
    s += "]";

    s += ",\"draw\":[";
    first = true;
    for (const DrawCommand& c : game.draw_list().commands()) {
        if (!first) s += ',';
        first = false;
        switch (c.kind) {
            case DrawCommand::Kind::Text:
                s += "{\"kind\":\"text\",\"text\":" + json::quote(c.name) + ",\"x\":" + json::number(c.x) +
                     ",\"y\":" + json::number(c.y) + ",\"font\":\"" + font_name(c.font) + "\",\"align\":\"" +
                     align_name(c.align) + "\"}";
                break;
            case DrawCommand::Kind::Rect:
                s += "{\"kind\":\"rect\",\"x1\":" + json::number(c.x) + ",\"y1\":" + json::number(c.y) +
                     ",\"x2\":" + json::number(c.x2) + ",\"y2\":" + json::number(c.y2) + ",\"color\":\"" +
                     hex_color(c.color) + "\"}";
                break;
            case DrawCommand::Kind::Sprite:
                s += "{\"kind\":\"sprite\",\"name\":" + json::quote(c.name) + ",\"frame\":" + json::number(c.frame) +
                     ",\"x\":" + json::number(c.x) + ",\"y\":" + json::number(c.y) + "}";
                break;
        }
    }
    s += "]";

    s += ",\"sounds\":[";
    for (std::size_t i = ctx.sounds_reported; i < ctx.audio.started.size(); ++i) {
        if (i > ctx.sounds_reported) s += ',';
        s += json::quote(ctx.audio.started[i]);
    }
    s += "]";
    ctx.sounds_reported = ctx.audio.started.size();

    s += ",\"music\":" + json::boolean(ctx.audio.is_playing(kBackgroundMusic));

    s += ",\"urls\":[";
    for (std::size_t i = ctx.urls_reported; i < ctx.links.opened.size(); ++i) {
        if (i > ctx.urls_reported) s += ',';
        s += json::quote(ctx.links.opened[i]);
    }
    s += "]";
    ctx.urls_reported = ctx.links.opened.size();

    s += ",\"said\":[";
    first = true;
    for (const Announcement& a : ctx.game.take_announcements()) {
        if (!first) s += ',';
        first = false;
        s += "{\"text\":" + json::quote(a.text) + ",\"assertive\":" + json::boolean(a.assertive) + "}";
    }
    s += "],\"buzz\":" + array_json(ctx.game.take_vibrations(), 0);
    s += ",\"access\":" + access_json(game.room().access(&game.draw_list()));

    s += ",\"ended\":" + json::boolean(game.ended());
    s += "}";
    return s;
}

int run_script(std::istream& script, ScriptContext& ctx, std::ostream& out, std::ostream& err) {
    Game& game = ctx.game;
    GameLoop loop(game);
    FrameInput queued;
    const auto stopped = [&] { return ctx.stop_requested && ctx.stop_requested(); };
    // False once the app is asked to end from outside. A frame past the
    // game's end runs nothing, as in the window.
    // A script plays games far faster than a disk may write them: every few
    // games it waits until the writer has caught up, so the save on disk
    // never falls further behind the record than that, whatever the disk.
    const auto settled = [&] { return game.state().wins + game.state().losses; };
    double settled_at_last_wait = settled();
    const auto run_one = [&] {
        if (stopped()) return false;
        loop.turn(queued, 1);
        if (settled() - settled_at_last_wait >= kScriptGamesAhead) {
            if (game.services().history) game.services().history->flush();
            game.services().storage.flush();
            settled_at_last_wait = settled();
        }
        return true;
    };

    std::string line;
    int line_no = 0;
    while (!stopped() && std::getline(script, line)) {
        ++line_no;
        const auto fail = [&](const std::string& why, int status) {
            err << "script line " << line_no << ": " << why << "\n";
            return status;
        };
        const ScriptLine read = read_script_line(line);
        if (!read.error.empty()) return fail(read.error, kScriptBadCommand);
        if (!read.command) continue;
        const ScriptCommand& c = *read.command;
        switch (c.kind) {
            case ScriptCommand::Kind::TouchName: {
                const Object* o = game.room().find(c.name);
                if (!o) return fail("no object named " + quote_script_line(c.name) + " in " + game.room().name(),
                                    kScriptBadCommand);
                const Box b = o->bbox();
                queued.touches.push_back({b.centre_x(), b.centre_y()});
                break;
            }
            case ScriptCommand::Kind::TouchPoint:
                queued.touches.push_back({c.x, c.y});
                break;
            case ScriptCommand::Kind::Key:
                queued.keys.push_back(c.key);
                break;
            case ScriptCommand::Kind::Focus:
                queued.focus = c.name;
                break;
            case ScriptCommand::Kind::Back:
                queued.back = true;
                break;
            case ScriptCommand::Kind::Frames:
                for (long long i = 0; i < c.count && run_one(); ++i) {
                }
                break;
            case ScriptCommand::Kind::Until: {
                if (!variable_text(game, c.name))
                    return fail("no variable named " + quote_script_line(c.name), kScriptBadCommand);
                bool reached = false;
                for (long long i = 0; i < c.count && !reached && run_one(); ++i)
                    reached = variable_equals(game, c.name, c.value);
                if (stopped()) break;
                if (!reached)
                    return fail(c.name + " did not reach " + c.value + " within " + std::to_string(c.count) +
                                    " frames (it is " + *variable_text(game, c.name) + ")",
                                kScriptUntilFailed);
                break;
            }
            case ScriptCommand::Kind::Dump:
                out << dump_json(ctx) << "\n";
                break;
            case ScriptCommand::Kind::Screenshot:
                if (!ctx.screenshot || !ctx.screenshot(game.draw_list(), c.path))
                    return fail("cannot write screenshot " + c.path, kScriptScreenshotFailed);
                break;
            case ScriptCommand::Kind::Quit:
                out.flush();
                return kScriptOk;
        }
    }
    out.flush();
    if (script.bad() && !stopped()) {
        err << "script: reading it failed after line " << line_no << "\n";
        return kScriptBadCommand;
    }
    return kScriptOk;
}

}  // namespace ardessa
