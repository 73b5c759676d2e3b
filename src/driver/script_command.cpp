#include "driver/script_command.hpp"

#include <charconv>

#include "game/room_id.hpp"
#include "platform/real_text.hpp"
#include <vector>

namespace ardessa {
namespace {

constexpr std::size_t kQuoteLimit = 80;

std::optional<long long> parse_int(std::string_view t) {
    long long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> parse_number(std::string_view t) { return read_real(t); }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) w.push_back(line.substr(start, i - start));
    }
    return w;
}

std::optional<long long> frame_count(std::string_view t) {
    const auto n = parse_int(t);
    if (!n || *n < 0 || *n > kMaxScriptFrames) return std::nullopt;
    return n;
}

}  // namespace

std::string quote_script_line(std::string_view line) {
    std::string out;
    const std::string_view shown = line.substr(0, kQuoteLimit);
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7F) ? '?' : ch;
    }
    if (line.size() > kQuoteLimit) out += "... (" + std::to_string(line.size()) + " bytes)";
    return out;
}

ScriptLine read_script_line(std::string_view line) {
    ScriptLine out;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = words_of(line);
    if (w.empty() || w[0][0] == '#') return out;
    const auto bad = [&](const std::string& why) {
        out.error = why;
        return out;
    };
    const std::string_view cmd = w[0];
    ScriptCommand c;
    if (cmd == "touch" && w.size() == 2) {
        c.kind = ScriptCommand::Kind::TouchName;
        c.name = std::string(w[1]);
    } else if (cmd == "touch" && w.size() == 3) {
        const auto x = parse_number(w[1]);
        const auto y = parse_number(w[2]);
        if (!x || !y) return bad("touch needs a name or two coordinates: " + quote_script_line(line));
        c.kind = ScriptCommand::Kind::TouchPoint;
        c.x = *x;
        c.y = *y;
    } else if (cmd == "key" && w.size() == 2) {
        const auto k = key_from_name(w[1]);
        if (!k)
            return bad("key needs space, enter, tab, backtab, an arrow (up, down, left, right), or a letter or digit: " +
                       quote_script_line(line));
        c.kind = ScriptCommand::Kind::Key;
        c.key = *k;
    } else if (cmd == "focus" && w.size() == 2) {
        // The page's focus moving to a control, as the mirror reports it.
        c.kind = ScriptCommand::Kind::Focus;
        c.name = std::string(w[1]);
    } else if (cmd == "back" && w.size() == 1) {
        c.kind = ScriptCommand::Kind::Back;
    } else if (cmd == "frames" && w.size() == 2) {
        const auto n = frame_count(w[1]);
        if (!n) return bad("frames needs a count from 0 to " + std::to_string(kMaxScriptFrames) + ": " +
                           quote_script_line(line));
        c.kind = ScriptCommand::Kind::Frames;
        c.count = *n;
    } else if (cmd == "until" && w.size() == 6 && w[2] == "==" && w[4] == "max") {
        const auto n = frame_count(w[5]);
        if (!n) return bad("until needs a frame limit from 0 to " + std::to_string(kMaxScriptFrames) + ": " +
                           quote_script_line(line));
        if (w[1] == "room" && !room_named(w[3]))
            return bad("until needs the name of a screen to wait for: " + quote_script_line(line));
        if (w[1] != "room" && !parse_number(w[3]))
            return bad("until needs a number to wait for: " + quote_script_line(line));
        c.kind = ScriptCommand::Kind::Until;
        c.name = std::string(w[1]);
        c.value = std::string(w[3]);
        c.count = *n;
    } else if (cmd == "dump" && w.size() == 1) {
        c.kind = ScriptCommand::Kind::Dump;
    } else if (cmd == "screenshot" && w.size() >= 2) {
        // The rest of the line is the path, spaces and all.
        c.kind = ScriptCommand::Kind::Screenshot;
        c.path = std::string(line.substr(static_cast<std::size_t>(w[1].data() - line.data())));
        while (!c.path.empty() && is_blank(c.path.back())) c.path.pop_back();
    } else if (cmd == "quit" && w.size() == 1) {
        c.kind = ScriptCommand::Kind::Quit;
    } else {
        return bad("unknown command: " + quote_script_line(line));
    }
    out.command = std::move(c);
    return out;
}

}  // namespace ardessa
