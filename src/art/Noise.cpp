/*
 * Blends hashed lattice values into smooth noise: Value interpolates between the four corners of a
 * cell, and Fractal calls it once per octave and divides by the summed weights.
 */
#include "art/Noise.h"

#include <cmath>

namespace art {

float Noise::Value(float x, float y, uint32_t seed, int period) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    int x1 = x0 + 1;
    if (period > 0) {
        // The remainder of a negative int is negative in C++, so the period is added back: with
        // period 90, x0 = -1 becomes 89 and x1 = 90 wraps to 0.
        x0 = ((x0 % period) + period) % period;
        x1 = ((x1 % period) + period) % period;
    }
    float tx = x - fx;
    float ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Unit(x0, y0, seed);
    const float b = Unit(x1, y0, seed);
    const float c = Unit(x0, y0 + 1, seed);
    const float d = Unit(x1, y0 + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fractal(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y, seed + static_cast<uint32_t>(i) * 7919U) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace art
