/*
 * Builds rotations from an axis and angle, from Euler angles or from a facing direction, then
 * combines and applies them. A product applies its right factor first, which is what gives Euler
 * its order.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about z gives z and w of about 0.707 each.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.Length() < 0.5f) return Identity();
    Vec3 r = up.Cross(f).Normalized();
    // When up is parallel to forward their cross product vanishes, so the z axis stands in for up;
    // the fixed x axis follows if that fails too.
    if (r.Length() < 0.5f) r = Vec3{0, 0, 1}.Cross(f).Normalized();
    if (r.Length() < 0.5f) r = Vec3{1, 0, 0};
    Vec3 u = f.Cross(r);
    // Rotation matrix with columns r, u, f, converted to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Here s equals 4w and exceeds 2. The other branches start from the largest diagonal element
    // instead, so the divisor stays well away from zero.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates with two cross products instead of a matrix; this holds only for a unit quaternion.
Vec3 Quaternion::operator*(const Vec3& v) const {
    Vec3 q{x, y, z};
    Vec3 t = q.Cross(v) * 2.0f;
    return v + t * w + q.Cross(t);
}

float Quaternion::ZDegrees() const {
    // Angle of the rotated x axis in the xy plane.
    Vec3 xAxis = (*this) * Vec3{1, 0, 0};
    // The result lies within -180 to 180, so a turn of 270 degrees reads as -90.
    return std::atan2(xAxis.y, xAxis.x) / kDegToRad;
}

}  // namespace engine
