/*
 * Moves a value toward a target as a critically damped spring, once for scalars and once for
 * vectors. The caller keeps the velocity between calls, as each step starts from the one the last
 * step left.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x: at x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Capping the distance limits the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see
    // at most 5 units.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vec3 Mathf::SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime,
                       float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - targetIn;
    Vec3 originalTo = targetIn;
    float maxChange = maxSpeed * smoothTime;
    float sqLen = change.Dot(change);
    // Shortens the vector as a whole, which keeps its direction; clamping each axis would bend the
    // path.
    if (sqLen > maxChange * maxChange) change = change / std::sqrt(sqLen) * maxChange;
    Vec3 target = current - change;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec3 output = target + (change + temp) * exp;
    Vec3 origMinusCurrent = originalTo - current;
    Vec3 outMinusOrig = output - originalTo;
    // A positive dot product means the step went beyond the target, seen from the starting point.
    if (origMinusCurrent.Dot(outMinusOrig) > 0.0f) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace engine
