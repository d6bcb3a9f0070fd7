#pragma once

#include <cstdint>

namespace engine {

// The one uniform generator of the game. Same seed, same draws, on every platform: the
// distributions are our own, not the standard library's implementation-defined ones.
class Random {
  public:
    static void InitState(uint64_t seed);
    // Integer in [a, b): b is excluded. Returns a when b <= a.
    static int Range(int a, int b);
    // Float in [a, b]: both ends included.
    static float Range(float a, float b);
    // Float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    static uint64_t Seed();

  private:
    static uint32_t Next();
};

}  // namespace engine
