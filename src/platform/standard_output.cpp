#include "platform/standard_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace ardessa {

bool finish_standard_output(std::string_view program, std::string_view what, ClosedReader closed) {
    // A write that failed before now left its reason in errno, the last
    // thing a caller that stops printing at once did: kept where the stream
    // says it failed. Otherwise the reason is this flush's or this close's.
    const int before = errno;
    int reason = std::ferror(stdout) != 0 || std::cout.fail() ? before : 0;
    errno = 0;
    std::cout.flush();
    const bool stream_failed = std::cout.fail();
    if (stream_failed && reason == 0) reason = errno;
    errno = 0;
    if (std::fflush(stdout) != 0 && reason == 0) reason = errno;
    const bool failed_before = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fclose(stdout) != 0 && reason == 0) reason = errno;
    if (!stream_failed && !failed_before && reason == 0) return true;
    if (closed == ClosedReader::Ends && reason == EPIPE) return true;
    std::fprintf(stderr, "%.*s: cannot write %.*s to standard output%s%s\n", static_cast<int>(program.size()),
                 program.data(), static_cast<int>(what.size()), what.data(), reason != 0 ? ": " : "",
                 reason != 0 ? std::strerror(reason) : "");
    return false;
}

}  // namespace ardessa
