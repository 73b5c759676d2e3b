// Runs the real game binary headless under a script, as a player's bug
// report or an outside tool would.
#pragma once

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace ardessa::test {

struct BinaryRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;  // standard output: one dump a line
    std::string err;  // standard error
    std::vector<std::string> lines() const;
};

// `script` is written into `dir`, which is also the save folder; `args` are
// added to --headless --script FILE --data-dir DIR.
BinaryRun run_game_binary(const TempDir& dir, const std::string& script, const std::string& args = "");

}  // namespace ardessa::test
