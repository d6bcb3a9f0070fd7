#pragma once

#include <cmath>

namespace art {

// Replacements for the libm functions the art uses. The C libraries of different platforms round
// sin, exp and friends differently in the last bit, which would let the same art come out a shade
// apart on two phones; these are built only from operations that IEEE 754 defines exactly
// (+ - * /, sqrt, floor, ldexp), which give the same result everywhere.
struct PortableMath {
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kTau = 6.28318530717959f;

    static float Sin(float x);
    static float Cos(float x);
    // Angle of (x, y) in radians, in [-pi, pi]; 0 for the origin.
    static float Atan2(float y, float x);
    static float Exp(float x);

    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    // 0 below `edge0`, 1 above `edge1`, a smooth cubic between; the edges may be given in either
    // order.
    static float SmoothStep(float edge0, float edge1, float x) {
        const float t = Clamp01((x - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }
    // Fractional part, always in [0, 1).
    static float Fract(float x) {
        const float f = x - std::floor(x);
        return f >= 1.0f ? 0.0f : f;
    }
};

}  // namespace art
