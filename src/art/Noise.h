#pragma once

#include <cstdint>

namespace art {

// Integer-hash noise: the same numbers on every run and every machine, unlike the standard
// library's distributions, whose output is left to each implementation.
struct Noise {
    // A well-mixed 32-bit finaliser: every input bit affects every output bit.
    static uint32_t Hash(uint32_t x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        return x;
    }
    // The lattice point is folded in with large odd multipliers before one round of mixing,
    // which is enough for art and keeps noise cheap enough to evaluate per pixel.
    static uint32_t Hash(int x, int y, uint32_t seed) {
        return Hash(static_cast<uint32_t>(x) * 0x9E3779B1U ^
                    static_cast<uint32_t>(y) * 0x85EBCA77U ^ Hash(seed));
    }
    // A value in [0, 1) for the lattice point (x, y). 24 bits fit a float's mantissa exactly,
    // so the result is strictly below 1.
    static float Unit(int x, int y, uint32_t seed) {
        return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
    }
    // Smooth value noise in [0, 1) at (x, y), one lattice cell per unit. With a period above 0 it
    // repeats every `period` cells in x, so a strip painted with it tiles.
    static float Value(float x, float y, uint32_t seed, int period = 0);
    // Value noise summed over `octaves` octaves, each twice as fine and half as strong; in [0, 1).
    static float Fractal(float x, float y, uint32_t seed, int octaves);
};

}  // namespace art
