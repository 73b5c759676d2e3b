// Standard input and output as the game and its tools use them: bytes as
// they are on every system (so that the same seed gives the same dump
// bytes everywhere), a program started from a console printing in it, and
// a reader that closes its end of a pipe ending the writing, not the process.
#pragma once

namespace ardessa {

// Standard input, output and error carry bytes untranslated; where the
// program has no console of its own (a Windows program started from a
// console), they are the console it was started from, unless redirected.
void use_standard_streams();
// A write to a pipe whose reader has gone fails (EPIPE) instead of ending
// the process.
void ignore_closed_pipes();

}  // namespace ardessa
