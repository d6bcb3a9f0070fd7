#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bot/AutoPlayer.h"
#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "bot/PathPredictor.h"
#include "engine/math/Random.h"
#include "support/GameFixture.h"

namespace {

using bot::BlockSighting;
using bot::FieldGeometry;
using bot::PathPredictor;
using engine::Vec2;
using State = gameplay::GameController::GameState;

class PathPredictorTest : public testing_support::GameFixture {};

// The extrapolation the bot stakes the cannon on, checked against the game's own physics: while
// the bot plays a level, the blocks in sight (sliding in or bouncing) are extrapolated 0.75 s
// ahead, then looked for where the physics took them. Pieces of a block broken low bounce higher
// once, which nobody can see coming: a few far misses are expected, the bulk must be close.
TEST_F(PathPredictorTest, BlocksGoWhereTheirPathsSaidTheyWouldInTheGamesPhysics) {
    TestWorld().GetRandom().InitState(22);
    Boot();
    Profile().SetLevel(10);
    bot::AutoPlayer player(TestWorld(), bot::AutoPlayer::Options{.levels = 1});
    FieldGeometry geometry;
    PathPredictor predictor(geometry);
    bot::FieldView view;

    // 45 frames are 37.5 physics steps: the prediction halfway between steps 37 and 38.
    constexpr int kAheadFrames = 45;
    struct Pending {
        uint64_t id;
        bool entering;
        Vec2 predicted;
        int dueFrame;
    };
    std::vector<Pending> pending;
    std::vector<float> errors;
    float worstEntering = 0.0f;
    std::array<Vec2, 38> path;
    for (int frame = 0; frame < 60 * 180 && !Eng().QuitRequested(); ++frame) {
        if (view.Read(Eng().GetWorld(), geometry)) {
            for (auto it = pending.begin(); it != pending.end();) {
                if (it->dueFrame != frame) {
                    ++it;
                    continue;
                }
                for (const BlockSighting& b : view.Blocks())
                    if (b.id == it->id) {
                        float error = (b.position - it->predicted).Length();
                        errors.push_back(error);
                        if (it->entering) worstEntering = std::max(worstEntering, error);
                    }
                it = pending.erase(it);
            }
            if (frame % 5 == 0 && Controller().CurrentGameState() == State::Playing)
                for (const BlockSighting& b : view.Blocks()) {
                    predictor.PredictBlock(b, 0.02f, static_cast<int>(path.size()), path.data());
                    Vec2 at = (path[36] + path[37]) * 0.5f;
                    pending.push_back({b.id, b.entering, at, frame + kAheadFrames});
                }
        }
        engine::InputFrame input;
        player.Fill(input);
        Step(1, input);
    }
    ASSERT_EQ(player.LevelsWon(), 1);
    ASSERT_GT(errors.size(), 500u);
    std::sort(errors.begin(), errors.end());
    EXPECT_LT(errors[errors.size() / 2], 0.12f) << "median miss, in world units";
    EXPECT_LT(errors[errors.size() * 9 / 10], 0.2f) << "90th percentile miss";
    EXPECT_GT(worstEntering, 0.0f) << "no block was seen sliding in";
    EXPECT_LT(worstEntering, 0.3f) << "worst miss of a block that was still sliding in";
}

// Blocks keep inside the walls and above the floor, and an elastic bounce gives back the height
// the block fell from.
TEST(PathPredictorShapeTest, ElasticBouncesKeepBlocksInTheFieldAndAtTheirHeight) {
    FieldGeometry geometry;
    PathPredictor predictor(geometry);
    struct Case {
        const char* what;
        BlockSighting block;
    };
    const Case cases[] = {
        {"dropped from rest", {{0.0f, 4.0f}, {0.0f, 0.0f}, 0.4f, 3, false, 1}},
        {"thrown at the right wall", {{3.5f, 2.0f}, {2.0f, 0.0f}, 0.8f, 3, false, 2}},
        {"thrown at the left wall, big", {{-2.5f, -3.0f}, {-1.2f, 6.0f}, 1.2f, 3, false, 3}},
        {"sliding in from the left", {{-5.2f, 3.0f}, {0.0f, 0.0f}, 0.8f, 3, true, 4}},
    };
    constexpr int kSteps = 400;  // 8 s: several bounces
    std::vector<Vec2> path(kSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        predictor.PredictBlock(c.block, 0.02f, kSteps, path.data());
        const float r = c.block.radius;
        float highestAfterFirstBounce = -100.0f;
        bool bounced = false;
        for (int k = 1; k < kSteps; ++k) {
            const Vec2 p = path[static_cast<size_t>(k)];
            if (!c.block.entering || k > 60) {
                ASSERT_GE(p.x, -geometry.wallX + r - 1e-3f) << "step " << k;
                ASSERT_LE(p.x, geometry.wallX - r + 1e-3f) << "step " << k;
            }
            ASSERT_GE(p.y, geometry.floorTop + r - 1e-3f) << "step " << k;
            if (p.y > path[static_cast<size_t>(k - 1)].y) bounced = true;
            if (bounced) highestAfterFirstBounce = std::max(highestAfterFirstBounce, p.y);
        }
        const float start = c.block.position.y;
        const float launch = c.block.velocity.y;
        const float top = start + launch * launch / (2.0f * geometry.gravity);
        EXPECT_NEAR(highestAfterFirstBounce, launch > 0.0f ? top : start, 0.25f);
    }
}

}  // namespace
