#include "gameplay/LevelConfig.h"

#include <cmath>

namespace gameplay {

LevelConfig::LevelConfig()
    : m_predefinedBlockCount{2,  2,  3,  3,  4,  4,  5,  6,  7,  7,  8,  9,  9,  9,  10, 11, 11,
                             12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 14} {}

void LevelConfig::Start() {
    GenerateLevels(kLevelCount);
}

namespace {
// floor() of a positive float bound, held within the int range. Exact below the cap, where the
// rule's values always fit.
int FloorCapped(float bound) {
    double f = std::floor(static_cast<double>(bound));
    if (f >= static_cast<double>(LevelConfig::kPointCap)) return LevelConfig::kPointCap;
    return static_cast<int>(f);
}
}  // namespace

void LevelConfig::GenerateLevels(int levelCount) {
    size_t n = static_cast<size_t>(levelCount < 0 ? 0 : levelCount);
    m_minBlockPointPerLevel.assign(n, 0);
    m_maxBlockPointPerLevel.assign(n, 0);
    m_blockCountPerLevel.assign(n, 0);
    // Single precision on purpose: every step rounds to float, as the tables always have.
    float a = 3.5f;
    float b = 1.0f;
    float c = 1.1f;
    for (int i = 0; i < levelCount; ++i) {
        if (i <= 19) {
            if (c < 1.4f) c = c + 0.005f;
        } else if (c > 1.07f) {
            c = c - 0.015f;
        }
        b = b * c;
        a = a * c;
        size_t idx = static_cast<size_t>(i);
        if (i <= 32)
            m_blockCountPerLevel[idx] = m_predefinedBlockCount[idx];
        else
            m_blockCountPerLevel[idx] = m_blockCountPerLevel[idx - 1] + (i % 10 == 0 ? 1 : 0);
        m_minBlockPointPerLevel[idx] = FloorCapped(b);
        m_maxBlockPointPerLevel[idx] = FloorCapped(a);
    }
}

int LevelConfig::RowFor(int level) const {
    int rows = static_cast<int>(m_blockCountPerLevel.size());
    if (rows == 0) return 0;
    if (level < 0) return 0;
    return level < rows ? level : rows - 1;
}

}  // namespace gameplay
