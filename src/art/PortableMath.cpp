#include "art/PortableMath.h"

#include <cmath>

namespace art {

namespace {

// sin(x) for |x| <= pi/2: odd Taylor series to x^11, good to about 6e-8 on that range.
float SinQuarter(float x) {
    const float x2 = x * x;
    float s = -2.5052108e-8f;
    s = s * x2 + 2.7557319e-6f;
    s = s * x2 - 1.9841270e-4f;
    s = s * x2 + 8.3333333e-3f;
    s = s * x2 - 1.6666667e-1f;
    return x + x * x2 * s;
}

// atan(t) for 0 <= t <= 1, a minimax polynomial good to about 1e-5 rad.
float AtanUnit(float t) {
    const float t2 = t * t;
    float s = 0.0208351f;
    s = s * t2 - 0.0851330f;
    s = s * t2 + 0.1801410f;
    s = s * t2 - 0.3302995f;
    s = s * t2 + 0.9998660f;
    return t * s;
}

}  // namespace

float PortableMath::Sin(float x) {
    // Reduce to [-pi, pi], then fold onto [-pi/2, pi/2] where the series is accurate.
    float r = x - kTau * std::floor(x / kTau + 0.5f);
    if (r > kPi * 0.5f) r = kPi - r;
    if (r < -kPi * 0.5f) r = -kPi - r;
    return SinQuarter(r);
}

float PortableMath::Cos(float x) {
    return Sin(x + kPi * 0.5f);
}

float PortableMath::Atan2(float y, float x) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    if (ax == 0.0f && ay == 0.0f) return 0.0f;
    float a = ay <= ax ? AtanUnit(ay / ax) : kPi * 0.5f - AtanUnit(ax / ay);
    if (x < 0.0f) a = kPi - a;
    return y < 0.0f ? -a : a;
}

float PortableMath::Exp(float x) {
    if (x < -87.0f) return 0.0f;
    if (x > 88.0f) x = 88.0f;
    // e^x = 2^k * e^r with |r| <= ln2/2; ldexp is exact, so only the series rounds.
    const float k = std::floor(x * 1.44269504f + 0.5f);
    const float r = x - k * 0.693147181f;
    float s = 1.0f / 720.0f;
    s = s * r + 1.0f / 120.0f;
    s = s * r + 1.0f / 24.0f;
    s = s * r + 1.0f / 6.0f;
    s = s * r + 0.5f;
    s = s * r + 1.0f;
    s = s * r + 1.0f;
    return std::ldexp(s, static_cast<int>(k));
}

}  // namespace art
