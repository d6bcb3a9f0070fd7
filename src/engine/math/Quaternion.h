#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// A rotation. The game is 2D, so most rotations are about z, but effects may face any direction.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y (as game engines usually do).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion AngleAxis(float degrees, const Vec3& axis);
    // The rotation whose forward (+z) axis points along `forward`, with `up` as close to +y.
    static Quaternion LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

    Quaternion operator*(const Quaternion& o) const;
    Vec3 operator*(const Vec3& v) const;
    // The angle about z in degrees, for 2D uses (physics bodies, sprites).
    float ZDegrees() const;
};

}  // namespace engine
