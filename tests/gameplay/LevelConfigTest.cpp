/*
 * Checks the generated difficulty tables without a scene: each test fills a LevelConfig of its own
 * with GenerateLevels and then reads its minimum, maximum and count tables by row. Fixed rows pin
 * the growth rule, and a second test covers the top end, where points reach their cap and level
 * numbers run past the table.
 */
#include <gtest/gtest.h>

#include "gameplay/LevelConfig.h"

namespace {

using gameplay::LevelConfig;

// One expected table row: the level index, the bounds of a block's points and the number of
// blocks.
struct Row {
    int level, min, max, count;
};

TEST(LevelConfig, TablesFollowTheGrowthRule) {
    LevelConfig config;
    config.GenerateLevels(LevelConfig::kLevelCount);
    // From level 32 on, the listed counts equal 11 plus the level divided by 10 in whole numbers:
    // 287 gives 11 + 28 = 39, and the last row, 499, gives 60.
    const Row rows[] = {
        {0, 1, 3, 2},
        {1, 1, 4, 2},
        {5, 1, 6, 4},
        {10, 3, 13, 8},
        {19, 16, 59, 12},
        {20, 20, 70, 12},
        {28, 48, 170, 12},
        {32, 62, 219, 14},
        {33, 66, 233, 14},
        {39, 97, 341, 14},
        {40, 103, 363, 15},
        {50, 194, 682, 16},
        {100, 4542, 15899, 21},
        {200, 2467684, 8636901, 31},
        {287, 591163392, 2069072896, 39},
    };
    for (const Row& r : rows) {
        size_t i = static_cast<size_t>(r.level);
        EXPECT_EQ(config.MinBlockPointPerLevel()[i], r.min) << "level " << r.level;
        EXPECT_EQ(config.MaxBlockPointPerLevel()[i], r.max) << "level " << r.level;
        EXPECT_EQ(config.BlockCountPerLevel()[i], r.count) << "level " << r.level;
    }
    EXPECT_EQ(config.BlockCountPerLevel()[499], 60);
}

TEST(LevelConfig, BoundsPastTheIntRangeAreCappedAndLevelsPastTheTablePlayTheLastRow) {
    LevelConfig config;
    config.GenerateLevels(LevelConfig::kLevelCount);
    // Level 287 is the last row here below the cap and 288 the first at it; 500 and 10000 lie past
    // the table and use row 499.
    for (int level : {287, 288, 499, 500, 10000}) {
        size_t row = static_cast<size_t>(config.RowFor(level));
        int min = config.MinBlockPointPerLevel()[row];
        int max = config.MaxBlockPointPerLevel()[row];
        EXPECT_GT(min, 0) << level;
        EXPECT_LE(min, max) << level;
    }
    EXPECT_EQ(config.MaxBlockPointPerLevel()[288], LevelConfig::kPointCap);
    // At 288 only the maximum is capped, so there is still a range to draw from.
    EXPECT_LT(config.MinBlockPointPerLevel()[288], LevelConfig::kPointCap);
    EXPECT_EQ(config.RowFor(500), 499);
    EXPECT_EQ(config.RowFor(10000), 499);
    // Equal neighbours are allowed, as capped rows repeat the same value.
    for (size_t i = 1; i < config.MinBlockPointPerLevel().size(); ++i) {
        ASSERT_GE(config.MinBlockPointPerLevel()[i], config.MinBlockPointPerLevel()[i - 1]);
        ASSERT_GE(config.MaxBlockPointPerLevel()[i], config.MaxBlockPointPerLevel()[i - 1]);
    }
}

}  // namespace
