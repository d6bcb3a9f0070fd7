#pragma once

#include <cstdint>

namespace engine {

// The uniform generator of one world (`GetWorld().GetRandom()`): the game's draws all come from
// it. Same seed, same draws, on every platform: the distributions are our own, not the standard
// library's implementation-defined ones.
class Random {
  public:
    void InitState(uint64_t seed);
    // Integer in [a, b): b is excluded. Returns a when b <= a.
    int Range(int a, int b);
    // Float in [a, b]: both ends included.
    float Range(float a, float b);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // The seed of the last InitState (0 before any).
    uint64_t Seed() const { return m_seed; }

  private:
    uint32_t Next();

    // xoshiro128**; this start state is what an unseeded generator draws from.
    uint32_t m_s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
    uint64_t m_seed = 0;
};

}  // namespace engine
