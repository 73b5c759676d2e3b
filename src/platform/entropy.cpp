#include "platform/entropy.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ardessa {
namespace {

constexpr const char* kDevice = "/dev/urandom";

bool from_getentropy(std::span<std::uint8_t> out, int& error) {
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t part = std::min<std::size_t>(out.size() - done, 256);  // getentropy's most at once
        if (getentropy(out.data() + done, part) != 0) {
            error = errno;
            return false;
        }
        done += part;
    }
    return true;
}

// The kernel's device, where getentropy is missing or forbidden. A plain file
// in its place (a chroot's copy) gives the same bytes every time: not a source.
bool from_device(std::span<std::uint8_t> out, std::string& failure) {
    const int fd = ::open(kDevice, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        failure = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
    if (!ok) failure = "not the kernel's device";
    std::size_t done = 0;
    while (ok && done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            failure = n == 0 ? "it ended" : std::strerror(errno);
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool read_seed_bytes(std::span<std::uint8_t> out, std::string* why) {
    int error = 0;
    if (from_getentropy(out, error)) return true;
    std::string failure;
    if (from_device(out, failure)) return true;
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (why) *why = std::string("getentropy: ") + std::strerror(error) + "; " + kDevice + ": " + failure;
    return false;
}

}  // namespace ardessa
