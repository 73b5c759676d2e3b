#include "driver/script_driver.hpp"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "driver/json.hpp"
#include "screens/music.hpp"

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

std::optional<long long> parse_int(std::string_view t) {
    long long v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> parse_number(std::string_view t) {
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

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

    s += ",\"ended\":" + json::boolean(game.ended());
    s += "}";
    return s;
}

int run_script(std::istream& script, ScriptContext& ctx, std::ostream& out, std::ostream& err) {
    Game& game = ctx.game;
    FrameInput queued;
    const auto run_one = [&] {
        game.run_frame(queued);
        queued = {};
    };

    std::string line;
    int line_no = 0;
    while (std::getline(script, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty() || w[0][0] == '#') continue;
        const auto fail = [&](const std::string& why, int status) {
            err << "script line " << line_no << ": " << why << "\n";
            return status;
        };
        const std::string& cmd = w[0];

        if (cmd == "touch" && w.size() == 2) {
            const Object* o = game.room().find(w[1]);
            if (!o) return fail("no object named " + w[1] + " in " + game.room().name(), kScriptBadCommand);
            const Box b = o->bbox();
            queued.touches.push_back({(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2});
        } else if (cmd == "touch" && w.size() == 3) {
            const auto x = parse_number(w[1]);
            const auto y = parse_number(w[2]);
            if (!x || !y) return fail("touch needs a name or two coordinates", kScriptBadCommand);
            queued.touches.push_back({*x, *y});
        } else if (cmd == "back" && w.size() == 1) {
            queued.back = true;
        } else if (cmd == "frames" && w.size() == 2) {
            const auto n = parse_int(w[1]);
            if (!n || *n < 0) return fail("frames needs a count", kScriptBadCommand);
            for (long long i = 0; i < *n; ++i) run_one();
        } else if (cmd == "until" && w.size() == 6 && w[2] == "==" && w[4] == "max") {
            const auto max = parse_int(w[5]);
            if (!max || *max < 0) return fail("until needs a frame limit", kScriptBadCommand);
            if (!variable_text(game, w[1])) return fail("no variable named " + w[1], kScriptBadCommand);
            bool reached = false;
            for (long long i = 0; i < *max && !reached; ++i) {
                run_one();
                reached = variable_equals(game, w[1], w[3]);
            }
            if (!reached)
                return fail(w[1] + " did not reach " + w[3] + " within " + w[5] + " frames (it is " +
                                *variable_text(game, w[1]) + ")",
                            kScriptUntilFailed);
        } else if (cmd == "dump" && w.size() == 1) {
            out << dump_json(ctx) << "\n";
        } else if (cmd == "screenshot" && w.size() >= 2) {
            const std::string path = line.substr(line.find(w[1], line.find("screenshot") + 10));
            if (!ctx.screenshot || !ctx.screenshot(game.draw_list(), path))
                return fail("cannot write screenshot " + path, kScriptScreenshotFailed);
        } else if (cmd == "quit" && w.size() == 1) {
            break;
        } else {
            return fail("unknown command: " + line, kScriptBadCommand);
        }
    }
    out.flush();
    return kScriptOk;
}

}  // namespace ardessa
