#pragma once

#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace gameplay {

// The level tables: block count and the range of block points of every level, computed once by a
// fixed growth rule with hand-set counts for the first levels.
class LevelConfig : public engine::Behaviour {
    ENGINE_COMPONENT(LevelConfig)
  public:
    // The rows made at Start.
    static constexpr int kLevelCount = 500;
    // Points stay within what an int holds: the growth rule leaves that range at level 288.
    static constexpr int kPointCap = 2147483647;

    LevelConfig();

    // Makes `levelCount` rows (none for a negative count), replacing the tables.
    void GenerateLevels(int levelCount);
    // By row: the lowest and highest points a block may get, and how many blocks the level
    // throws.
    const std::vector<int>& MinBlockPointPerLevel() const { return m_minBlockPointPerLevel; }
    const std::vector<int>& MaxBlockPointPerLevel() const { return m_maxBlockPointPerLevel; }
    const std::vector<int>& BlockCountPerLevel() const { return m_blockCountPerLevel; }

    // The table row that a profile level plays: levels past the last row play the last row.
    int RowFor(int level) const;

    void Start() override;

  private:
    std::vector<int> m_minBlockPointPerLevel;
    std::vector<int> m_maxBlockPointPerLevel;
    std::vector<int> m_blockCountPerLevel;
    std::array<int, 33> m_predefinedBlockCount;
};

}  // namespace gameplay
