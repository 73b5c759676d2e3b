// What the hottest loops (the cipher, the draw, START's board) ask of the
// processor and of the compiler, answered in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Code for 256-bit vectors can be built here (x86-64, not the browser); it
// runs only where wide_vectors() says the processor has them.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define ARDESSA_WIDE_VECTORS 1
#endif

namespace ardessa {

// Whether this processor runs 256-bit vector code (AVX2), asked once.
inline bool wide_vectors() {
#ifdef ARDESSA_WIDE_VECTORS
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

// `bytes` bytes at `p` set to zero by plain stores. The zero is hidden from
// the compiler, which would otherwise clear them with a string store, slow
// to start on some processors for a few dozen bytes.
inline void clear_plainly(void* p, std::size_t bytes) {
    std::uint64_t zero = 0;
    __asm__("" : "+r"(zero));
    auto* out = static_cast<unsigned char*>(p);
    std::size_t at = 0;
    for (; at + sizeof zero <= bytes; at += sizeof zero) std::memcpy(out + at, &zero, sizeof zero);
    if (at < bytes) std::memcpy(out + at, &zero, bytes - at);
}

}  // namespace ardessa
