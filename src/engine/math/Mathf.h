#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vec3.h"

namespace engine {

// Scalar helpers that game code uses in the same way everywhere.
struct Mathf {
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

    // Critically damped spring toward `target` (the approximation of Game Programming Gems 4,
    // ch. 1.10): moves `current`, updating `velocity` in place, without overshooting the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity,
                           float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace engine
