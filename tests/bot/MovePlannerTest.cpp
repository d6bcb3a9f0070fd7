/*
 * Builds small fields by hand and checks where the planner sends the cannon, without running the
 * game. Sightings go into a field view, Plan turns the view into a decision, and the tests read
 * its goal, target and aimed block. The later tests call Plan repeatedly on one planner, because
 * it remembers its last plan and reports through KeptLastPlan whether it used it again. For those,
 * StepsOn supplies the field of the following frames, so that only a deliberate change comes as a
 * surprise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "bot/MovePlanner.h"
#include "bot/PathPredictor.h"

namespace {

using bot::BlockSighting;
using bot::CoinSighting;
using bot::MovePlanner;
using Goal = MovePlanner::Goal;

// Height of a coin's centre at rest, -6.3 + 0.21 = -6.09; both coin cases pair it with zero
// velocity, so the coin is already lying still.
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
    // Where a block must be avoided, the bounds come from its radius plus the cannon's half width
    // of 0.55. For radius 0.8 contact ends at 1.35 and the first case asks for 1.45, a margin of
    // 0.1; for radius 1.2 the sum of 1.75 is used as it is. The leading case wants a target 0.55
    // to 1.1 right of a block moving at 2 units a second, which is 0.275 to 0.55 s of drift.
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
        // A planner can keep its last plan, so each case gets a new one and cannot inherit the
        // target of the case before.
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
    // The field is symmetric about the cannon, so either gap is right and only the distance from
    // the middle counts. It must lie between 1.35, clear of the middle block, and 3.2 - 1.35 =
    // 1.85, clear of the outer one, which leaves 0.5 for the cannon's centre.
    const float gap = std::fabs(d.targetX);
    EXPECT_GT(gap, reach) << "target " << d.targetX;
    EXPECT_LT(gap, 3.2f - reach) << "target " << d.targetX;
}

// Where blocks are `steps` physics steps on, as the game's physics moves them in free flight:
// the planner's own extrapolation of them.
std::vector<BlockSighting> StepsOn(const std::vector<BlockSighting>& blocks, int steps) {
    bot::FieldGeometry geometry;
    bot::PathPredictor predictor(geometry);
    std::vector<BlockSighting> on = blocks;
    for (BlockSighting& b : on) {
        // The buffer holds kSteps points, so steps must be from 1 to kSteps; zero would index
        // before its start.
        engine::Vec2 path[MovePlanner::kSteps];
        predictor.PredictBlock(b, MovePlanner::kStep, steps, path);
        // The velocity is the last step's movement divided by the step length, so it reflects
        // gravity and bounces met on the way. With a single step there is no earlier path point,
        // and the starting position takes its place.
        const engine::Vec2 before = steps > 1 ? path[steps - 2] : b.position;
        b.velocity = (path[steps - 1] - before) * (1.0f / MovePlanner::kStep);
        b.position = path[steps - 1];
    }
    return on;
}

// A plan stands for a few frames while the field goes as it foresaw; anything it did not foresee
// asks for a new one at once.
TEST(MovePlannerTest, KeepsItsPlanOnlyWhileTheFieldGoesAsForeseen) {
    using Blocks = std::vector<BlockSighting>;
    using Coins = std::vector<CoinSighting>;
    const Blocks field = {{{-2.0f, 3.0f}, {1.5f, 4.0f}, 0.4f, 3, false, 7},
                          {{2.5f, 1.0f}, {-1.0f, 6.0f}, 0.8f, 5, false, 8}};
    struct Case {
        const char* what;
        void (*change)(Blocks&, Coins&);
        bool kept;
    };
    const Case cases[] = {
        {"as foreseen", [](Blocks&, Coins&) {}, true},
        {"a hit pushes a block", [](Blocks& b, Coins&) { b[1].velocity.y += 0.5f; }, false},
        {"a block is not where its path put it",
         [](Blocks& b, Coins&) { b[0].position.x += 0.05f; }, false},
        {"another block comes in",
         [](Blocks& b, Coins&) {
             b.push_back({{4.7f, 4.0f}, {0.0f, 0.0f}, 0.8f, 2, true, 9});
         },
         false},
        {"a block breaks", [](Blocks& b, Coins&) { b.pop_back(); }, false},
        {"a coin bursts out",
         [](Blocks&, Coins& c) {
             c.push_back({{0.5f, 0.0f}, {2.0f, 6.0f}});
         },
         false},
    };
    bot::FieldGeometry geometry;
    auto show = [](bot::FieldView& view, const Blocks& blocks, const Coins& coins) {
        view.Clear();
        view.SetShooterX(0.0f);
        for (const BlockSighting& b : blocks)
            view.AddBlock(b);
        for (const CoinSighting& c : coins)
            view.AddCoin(c);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovePlanner planner(geometry);
        bot::FieldView view;
        show(view, field, {});
        const MovePlanner::Decision first = planner.Plan(view, 0.0f);
        EXPECT_FALSE(planner.KeptLastPlan());
        // One step on is what the planner foresaw for the second call, so the untouched case keeps
        // the plan and each other case differs from it by its one change.
        Blocks blocks = StepsOn(field, 1);
        Coins coins;
        c.change(blocks, coins);
        show(view, blocks, coins);
        const MovePlanner::Decision next = planner.Plan(view, 0.0f);
        EXPECT_EQ(planner.KeptLastPlan(), c.kept);
        if (c.kept) {
            EXPECT_EQ(next.targetX, first.targetX);
        }
    }

    // However well foreseen, a plan is made anew after a few frames.
    MovePlanner planner(geometry);
    bot::FieldView view;
    // The loop includes frame kPlanFrames itself: a plan is made on frame 0, kept on the frames
    // between and made again on the last one, where the remainder is zero once more.
    for (int frame = 0; frame <= MovePlanner::kPlanFrames; ++frame) {
        // Frame 0 shows the field itself because StepsOn needs at least one step; later frames are
        // each extrapolated from that start, not from the frame before.
        show(view, frame ? StepsOn(field, frame) : field, {});
        planner.Plan(view, 0.0f);
        EXPECT_EQ(planner.KeptLastPlan(), frame % MovePlanner::kPlanFrames != 0) << frame;
    }
}

// With nowhere safe, the planner looks again every frame.
TEST(MovePlannerTest, EscapesArePlannedAnewEveryFrame) {
    bot::FieldGeometry geometry;
    MovePlanner planner(geometry);
    std::vector<BlockSighting> wall;
    // Centres sit at -4, -2, 0, 2 and 4 with radius 1.2, so neighbours overlap by 2.4 - 2 = 0.4
    // and leave no gap to slip into.
    for (int i = 0; i < 5; ++i)
        wall.push_back({{-4.0f + 2.0f * static_cast<float>(i), -4.5f},
                        {0.0f, -8.0f},
                        1.2f,
                        9,
                        false,
                        static_cast<uint64_t>(i + 1)});
    bot::FieldView view;
    for (int frame = 0; frame < 3; ++frame) {
        view.Clear();
        view.SetShooterX(0.0f);
        for (const BlockSighting& b : frame ? StepsOn(wall, frame) : wall)
            view.AddBlock(b);
        EXPECT_EQ(planner.Plan(view, 0.0f).goal, Goal::Escape);
        EXPECT_FALSE(planner.KeptLastPlan());
    }
}

}  // namespace
