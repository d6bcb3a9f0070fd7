#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Gold and prices are 32-bit ints that a long game drives past their range: a player who keeps
// gold passes 2147483647 in the late levels, and one late level drops billions in coins. Sums and
// roundings of them stop at the ends of the range instead of wrapping.
namespace core {

inline constexpr int kIntMax = std::numeric_limits<int>::max();
inline constexpr int kIntMin = std::numeric_limits<int>::min();

// v clamped to the int range.
inline int SaturateToInt(int64_t v) {
    if (v > kIntMax) return kIntMax;
    if (v < kIntMin) return kIntMin;
    return static_cast<int>(v);
}

// a + b, stopping at the ends of the int range instead of wrapping.
inline int SaturatingAdd(int a, int b) {
    return SaturateToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

// a - b, stopping at the ends of the int range instead of wrapping.
inline int SaturatingSub(int a, int b) {
    return SaturateToInt(static_cast<int64_t>(a) - static_cast<int64_t>(b));
}

// The ceiling of v as an int, saturating at the ends of the range; NaN gives 0.
inline int SaturatingCeil(float v) {
    if (std::isnan(v)) return 0;
    const float c = std::ceil(v);
    // 2147483648 is the first float past the range; every float below it converts exactly.
    if (c >= 2147483648.0f) return kIntMax;
    if (c < -2147483648.0f) return kIntMin;
    return static_cast<int>(c);
}

}  // namespace core
