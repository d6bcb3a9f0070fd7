#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "bot/MovePlanner.h"

namespace {

using bot::BlockSighting;
using bot::CoinSighting;
using bot::MovePlanner;
using Goal = MovePlanner::Goal;

constexpr float kCoinOnFloor = -6.3f + 0.21f;

// Made-up fields, each with the one sensible answer a player would give.
TEST(MovePlannerTest, ChoosesWhereACarefulPlayerWouldPutTheCannon) {
    struct Case {
        const char* what;
        float shooterX;
        std::vector<BlockSighting> blocks;
        std::vector<CoinSighting> coins;
        Goal goal;
        float low, high;     // where the target must lie
        bool inside;         // or, when false, where it must not
        uint64_t block = 0;  // the block aimed at, when it matters
    };
    const Case cases[] = {
        {"a block coming straight down on the cannon drives it aside",
         0.0f,
         {{{0.0f, -3.0f}, {0.0f, -8.0f}, 0.8f, 2, false, 1}},
         {},
         Goal::Shoot,
         -1.45f,
         1.45f,
         false},
        {"under a block on its way up the cannon stays and shoots",
         0.3f,
         {{{0.3f, -3.0f}, {0.0f, 9.0f}, 0.8f, 2, false, 1}},
         {},
         Goal::Shoot,
         0.3f - 0.5f,
         0.3f + 0.5f,
         true},
        {"the cannon leads a block drifting sideways",
         -2.0f,
         {{{-2.0f, 3.0f}, {2.0f, 1.0f}, 0.4f, 2, false, 1}},
         {},
         Goal::Shoot,
         -1.45f,
         -0.9f,
         true},
        {"of two blocks in reach, the one with fewer points goes first",
         0.0f,
         {{{-2.5f, -1.0f}, {0.0f, 8.0f}, 0.8f, 9, false, 1},
          {{2.5f, -1.0f}, {0.0f, 8.0f}, 0.8f, 2, false, 2}},
         {},
         Goal::Shoot,
         2.0f,
         3.0f,
         true,
         2},
        {"a coin lying on the floor is picked up while nothing threatens",
         -1.0f,
         {{{-3.0f, 5.0f}, {0.0f, 2.0f}, 0.4f, 5, false, 1}},
         {{{2.5f, kCoinOnFloor}, {0.0f, 0.0f}}},
         Goal::Coin,
         2.5f - 0.7f,
         2.5f + 0.7f,
         true},
        {"no coin is worth standing under a block about to land",
         -1.0f,
         {{{2.5f, -4.0f}, {0.0f, -9.0f}, 1.2f, 5, false, 1}},
         {{{2.5f, kCoinOnFloor}, {0.0f, 0.0f}}},
         Goal::Shoot,
         2.5f - 1.75f,
         2.5f + 1.75f,
         false},
        {"a block still sliding in is not shot at; the cannon waits in the middle",
         1.5f,
         {{{-4.7f, 4.0f}, {0.0f, 0.0f}, 0.8f, 2, true, 1}},
         {},
         Goal::Idle,
         -0.3f,
         0.3f,
         true},
        {"nothing on the field: the cannon waits in the middle",
         -3.0f,
         {},
         {},
         Goal::Idle,
         -0.3f,
         0.3f,
         true},
    };
    bot::FieldGeometry geometry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovePlanner planner(geometry);
        bot::FieldView view;
        view.SetShooterX(c.shooterX);
        for (const BlockSighting& b : c.blocks)
            view.AddBlock(b);
        for (const CoinSighting& coin : c.coins)
            view.AddCoin(coin);
        MovePlanner::Decision d = planner.Plan(view, 0.0f);
        EXPECT_EQ(d.goal, c.goal);
        if (c.block) {
            EXPECT_EQ(d.blockId, c.block);
        }
        if (c.inside) {
            EXPECT_GE(d.targetX, c.low);
            EXPECT_LE(d.targetX, c.high);
        } else {
            EXPECT_TRUE(d.targetX <= c.low || d.targetX >= c.high) << "target " << d.targetX;
        }
    }
}

// Hemmed in by three blocks about to land, the cannon slips into one of the two narrow gaps
// between them rather than staying where the middle one will land on it.
TEST(MovePlannerTest, SlipsIntoANarrowGapBetweenLandingBlocks) {
    bot::FieldGeometry geometry;
    MovePlanner planner(geometry);
    bot::FieldView view;
    view.SetShooterX(0.0f);
    for (float x : {-3.2f, 0.0f, 3.2f})
        view.AddBlock({{x, -2.0f}, {0.0f, -6.0f}, 0.8f, 9, false, 1});
    MovePlanner::Decision d = planner.Plan(view, 0.0f);
    EXPECT_NE(d.goal, Goal::Escape);
    const float reach = 0.8f + 0.55f;  // block radius plus the cannon's half width
    const float gap = std::fabs(d.targetX);
    EXPECT_GT(gap, reach) << "target " << d.targetX;
    EXPECT_LT(gap, 3.2f - reach) << "target " << d.targetX;
}

}  // namespace
