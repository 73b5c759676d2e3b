// Reads the key lines of a save file's text on its own terms, without
// IniStorage, so tests can check what is really on disk.
#pragma once

#include <map>
#include <sstream>
#include <string>

namespace ardessa::test {

// "section/key" -> the value text, for every "key=value" line under a header.
inline std::map<std::string, std::string> key_lines(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line, section;
    const auto trim = [](std::string s) {
        const auto b = s.find_first_not_of(" \t\r");
        const auto e = s.find_last_not_of(" \t\r");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    bool in_section = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = trim(line.substr(1, line.size() - 2));
            in_section = true;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || !in_section) continue;
        out[section + "/" + trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return out;
}

}  // namespace ardessa::test
