// What a command prints on standard output (a report, a dump, the record
// of games, the script's dumps) is its result: cut short by a full disk, a
// closed file or a failing device, the command must not end as a success.
#pragma once

#include <string_view>

namespace ardessa {

enum class ClosedReader {
    Fails,  // a reader that closed the pipe did not get what it was owed
    Ends,   // a dump's reader stops when it has read enough: no failure
};

// The last use of standard output: flushes it (the C++ stream and the C one
// beneath it) and closes it. True when everything printed on it was
// written; otherwise one line on standard error, "<program>: cannot write
// <what> to standard output", with the system's reason where it gave one,
// and false.
bool finish_standard_output(std::string_view program, std::string_view what, ClosedReader closed = ClosedReader::Fails);

}  // namespace ardessa
