/*
 * Expands one 64-bit seed into four 32-bit state words and draws integers and floats from them.
 * Both ranges draw through Next, so repeating a sequence takes the same seed and the same calls in
 * the same order.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and identical everywhere.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    m_seed = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    m_s[0] = static_cast<uint32_t>(a);
    m_s[1] = static_cast<uint32_t>(a >> 32);
    m_s[2] = static_cast<uint32_t>(b);
    m_s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would produce zeros forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

uint32_t Random::Next() {
    uint32_t* s = m_s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    // An empty or reversed range returns without advancing the state; otherwise b itself is
    // excluded.
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection sampling removes the modulo bias.
    uint64_t limit = (0x100000000ull / span) * span;
    uint64_t r;
    // For a span of 10 the limit is 4294967290, so the six highest values are drawn again.
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

float Random::Range(float a, float b) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    float t = static_cast<float>(Next() >> 8) / 16777215.0f;
    return a + (b - a) * t;
}

}  // namespace engine
