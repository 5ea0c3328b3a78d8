#pragma once
#include <cmath>
#include <cstdint>

namespace tracora {

// The one rounding rule of the program: to the nearest integer, halves to the even one.
inline double roundEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST

inline int32_t roundToInt(double v)
{
    const double r = std::nearbyint(v);
    if (!(r == r)) return 0;
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

inline int64_t roundToInt64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

}  // namespace tracora
