#include "platform/sdl/probe_memory.hpp"

#include <sstream>

namespace ardessa {
namespace {

constexpr std::size_t kLargestFile = 4096;

// A value read back must be one line.
std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

ProbeMemory::ProbeMemory(std::filesystem::path file, SaveWriter* writer)
    : file_(std::move(file), writer, "what the GL check found", kLargestFile) {}

std::optional<ProbeReport> ProbeMemory::recall(const std::string& driver) {
    const std::optional<std::string> text = file_.read();
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string line, found_driver;
    ProbeReport r;
    while (std::getline(in, line)) {
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 3);
        if (key == "driver") found_driver = value;
        if (key == "renderer") r.renderer = value;
        if (key == "gl") r.gl = value;
    }
    if (found_driver != driver || r.renderer.empty()) return std::nullopt;
    r.ran = true;
    return r;
}

void ProbeMemory::remember(const std::string& driver, const ProbeReport& report) {
    if (!report.ran) return;
    file_.write(
        "# What Ardessa's check of the GL renderer found, for the GL driver named by its fingerprint.\n"
        "[probe]\ndriver = " +
        one_line(driver) + "\nrenderer = " + one_line(report.renderer) + "\ngl = " + one_line(report.gl) + "\n");
}

}  // namespace ardessa
