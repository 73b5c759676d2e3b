// Rounding to the nearest whole number, halves away from zero, as the C
// standard says and as glibc does. mingw-w64's round, lround and llround add
// 0.5 and truncate, which makes 1 of 0.49999999999999994: a pixel or a shade
// would then differ from the Linux game's. These definitions stand in for
// the runtime's in every program of the Windows build.
#include <cmath>

namespace {

double nearest(double x) {
    if (!std::isfinite(x)) return x;
    const double whole = std::trunc(x);
    // x - whole is exact: both lie within one binade of each other.
    return std::fabs(x - whole) >= 0.5 ? whole + std::copysign(1.0, x) : whole;
}

float nearest(float x) {
    if (!std::isfinite(x)) return x;
    const float whole = std::trunc(x);
    return std::fabs(x - whole) >= 0.5f ? whole + std::copysign(1.0f, x) : whole;
}

}  // namespace

extern "C" {
double round(double x) { return nearest(x); }
float roundf(float x) { return nearest(x); }
long lround(double x) { return static_cast<long>(nearest(x)); }
long lroundf(float x) { return static_cast<long>(nearest(x)); }
long long llround(double x) { return static_cast<long long>(nearest(x)); }
long long llroundf(float x) { return static_cast<long long>(nearest(x)); }
}
