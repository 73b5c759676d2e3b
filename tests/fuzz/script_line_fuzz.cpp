// Fuzzes the script driver's line reader with arbitrary lines: it never
// crashes, a line is a command or an error (never both), an accepted command
// written out again reads as the same command, counts stay within their
// bounds, and what a message quotes of a line is short and printable.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/script_command.hpp"
#include "fuzz_check.hpp"
#include "platform/real_text.hpp"

namespace ardessa::fuzz {
namespace {

// Longest quote of a line: its first 80 bytes and a note of its length.
constexpr std::size_t kQuoteBound = 80 + 32;
// Longest error message: a sentence of its own and the quote.
constexpr std::size_t kErrorBound = 120 + kQuoteBound;

std::string number_text(double v) { return real_text(v); }

// The command as a script would say it.
std::string script_text(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::TouchName:
            return "touch " + c.name;
        case K::TouchPoint:
            return "touch " + number_text(c.x) + " " + number_text(c.y);
        case K::Key:
            return std::string("key ") + (c.key == Key::Other ? "z" : key_name(c.key));
        case K::Focus:
            return "focus " + c.name;
        case K::Back:
            return "back";
        case K::Frames:
            return "frames " + std::to_string(c.count);
        case K::Until:
            return "until " + c.name + " == " + c.value + " max " + std::to_string(c.count);
        case K::Dump:
            return "dump";
        case K::Screenshot:
            return "screenshot " + c.path;
        case K::Quit:
            return "quit";
    }
    return {};
}

bool same_number(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

bool same_command(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.name == b.name && a.value == b.value && a.path == b.path && same_number(a.x, b.x) &&
           same_number(a.y, b.y) && a.key == b.key && a.count == b.count;
}

void check_quote(std::string_view line) {
    const std::string q = quote_script_line(line);
    FUZZ_CHECK(q.size() <= kQuoteBound, "a quote of " + std::to_string(q.size()) + " bytes");
    for (const char ch : q) {
        const auto c = static_cast<unsigned char>(ch);
        FUZZ_CHECK(c >= 0x20 && c != 0x7F, "a control byte in a quote");
    }
    if (line.size() <= 80) FUZZ_CHECK(q.size() == line.size(), "a short line quoted with another length");
}

void check_line(std::string_view line) {
    check_quote(line);
    const ScriptLine r = read_script_line(line);
    FUZZ_CHECK(!(r.command && !r.error.empty()), "a line read as a command and as an error");
    FUZZ_CHECK(r.error.size() <= kErrorBound, "an error message of " + std::to_string(r.error.size()) + " bytes");
    if (!r.command) return;
    const ScriptCommand& c = *r.command;
    if (c.kind == ScriptCommand::Kind::Frames || c.kind == ScriptCommand::Kind::Until)
        FUZZ_CHECK(c.count >= 0 && c.count <= kMaxScriptFrames, "a frame count out of bounds");
    if (c.kind == ScriptCommand::Kind::TouchName || c.kind == ScriptCommand::Kind::Until)
        FUZZ_CHECK(!c.name.empty(), "a command with an empty name");
    if (c.kind == ScriptCommand::Kind::Until && c.name != "room")
        FUZZ_CHECK(read_real(c.value).has_value(), "until waits for a non-number");
    const std::string again_text = script_text(c);
    const ScriptLine again = read_script_line(again_text);
    FUZZ_CHECK(again.command.has_value(), "a command written out is refused: " + again.error);
    FUZZ_CHECK(same_command(c, *again.command),
               "a command written out reads otherwise: " + quote_script_line(again_text));
}

}  // namespace
}  // namespace ardessa::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ardessa::fuzz::keep_report_channel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The whole input as one line, and line by line as the driver reads a script.
    ardessa::fuzz::check_line(all);
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        ardessa::fuzz::check_line(all.substr(pos, end - pos));
        pos = end + 1;
    }
    return 0;
}
