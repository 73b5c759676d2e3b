#include "support/binary.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace ardessa::test {

std::vector<std::string> BinaryRun::lines() const {
    std::vector<std::string> out;
    std::istringstream in(this->out);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const std::string& args) {
    const auto script_path = dir.path() / "script.txt";
    const auto err_path = dir.path() / "stderr.txt";
    write_file(script_path, script);
    const std::string cmd = std::string(ARDESSA_BINARY) + " --headless --script " + script_path.string() +
                            " --data-dir " + dir.path().string() + " " + args + " 2>" + err_path.string();
    BinaryRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 65536> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = read_file(err_path);
    return r;
}

}  // namespace ardessa::test
