#pragma once

#include <cstdint>

namespace sound {

// White noise in [-1, 1) from a fixed seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Uniform integer in [0, n).
    int Below(int n) { return static_cast<int>((static_cast<uint64_t>(Bits()) * n) >> 32); }
    uint32_t Bits() {
        Next();
        return m_state;
    }

  private:
    uint32_t m_state;
};

}  // namespace sound
