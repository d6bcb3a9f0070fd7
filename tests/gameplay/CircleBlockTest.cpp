/*
 * Exercises single blocks cloned from the booted scene's templates, so no level has to be started
 * to get one. A test takes a block from MakeBlock, changes it through Hit, SetCurrentPoint or an
 * entry call, then reads the outcome from the block's label, colour, collider and sub-blocks, or
 * from the controller's counters. Breaking happens inside the hit or the setter, so its results
 * are checked at once, while slides, landings and animator triggers need Step to run frames first.
 * The controller is shared by the blocks of a test, which is why its counts add up from one break
 * to the next.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Constants.h"
#include "support/GameFixture.h"

namespace {

using gameplay::CircleBlock;
using gameplay::Constants;
using Size = CircleBlock::Size;
using testing_support::GameFixture;

// Blocks made from the game scene's own templates, placed in the field by hand.
class CircleBlockTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // The size's numeric value is the index into the template pool, so the order of the enum and
    // of the pool must agree. SetBasePoint also fills the current points: a block made with 5
    // stands at 3.8 after one hit of 1.2.
    CircleBlock& MakeBlock(Size size, float points, engine::Vec3 at = {0, 2, 5}) {
        CircleBlock& tmpl = *Controller().m_preDefinedBlockPool[static_cast<size_t>(size)];
        auto* copy = engine::Instantiate(tmpl.gameObject(), at);
        CircleBlock& block = *copy->GetComponent<CircleBlock>();
        block.SetSceneGameController(&Controller());
        block.SetBasePoint(points);
        return block;
    }
    static std::string Label(const CircleBlock& b) { return b.m_pointText->Text(); }
};

TEST_F(CircleBlockTest, HitsRoundTheLabelUpAndTheBlockBreaksAtZero) {
    CircleBlock& block = MakeBlock(Size::Small, 5);
    block.Hit(1.2f);
    EXPECT_FLOAT_EQ(block.CurrentPoint(), 3.8f);
    EXPECT_EQ(Label(block), "4");
    // The points run 3.8, 2.6, 1.4, 0.2 and then -1.0: the last hit takes off its full power and
    // nothing stops at zero. The tolerance takes up the float error of five subtractions.
    for (int i = 0; i < 4; ++i)
        block.Hit(1.2f);
    EXPECT_NEAR(block.CurrentPoint(), -1.0f, 1e-5f);
    EXPECT_TRUE(block.IsDestroyed());
    EXPECT_FALSE(block.gameObject().ActiveSelf());
    EXPECT_EQ(Label(block), "-1");
}

TEST_F(CircleBlockTest, ColourBandsAreStrictAtTheirEdges) {
    const Constants& c = Constants::Get(TestWorld());
    struct Case {
        float points;
        engine::Color expected;
    };
    // A value of exactly 60, 100 or 300 belongs to neither neighbouring band and takes the 400 to
    // 500 colour, whereas 20 still counts as under 20. The halves and odd values beside the edges
    // show where the ordinary bands begin and end.
    const Case cases[] = {
        {20.0f, c.UNDER_20_COLOR},         {20.5f, c.BETWEEN_20_60_COLOR},
        {59.5f, c.BETWEEN_20_60_COLOR},    {60.0f, c.BETWEEN_400_500_COLOR},
        {61.0f, c.BETWEEN_60_100_COLOR},   {100.0f, c.BETWEEN_400_500_COLOR},
        {150.0f, c.BETWEEN_100_160_COLOR}, {300.0f, c.BETWEEN_400_500_COLOR},
        {399.0f, c.BETWEEN_300_400_COLOR}, {400.0f, c.BETWEEN_400_500_COLOR},
    };
    // One block serves all cases, since no value in the table reaches zero and breaks it.
    CircleBlock& block = MakeBlock(Size::Big, 1000);
    for (const Case& k : cases) {
        block.SetCurrentPoint(k.points);
        EXPECT_EQ(block.m_blockRenderer->GetColor(), k.expected) << k.points;
    }
    EXPECT_EQ(c.BETWEEN_20_60_COLOR, engine::Color(10, 10, 10, 1)) << "kept unclamped";
}

TEST_F(CircleBlockTest, SubBlocksGetFourFifthsOfTheBasePointsRoundedUp) {
    // The share is the base times 0.8, rounded up: 10 gives 8, 1 gives 0.8 and so 1, 3 gives 2.4
    // and so 3, 7 gives 5.6 and so 6.
    const std::pair<float, float> cases[] = {{10, 8}, {1, 1}, {3, 3}, {7, 6}};
    for (auto [base, expected] : cases) {
        CircleBlock& block = MakeBlock(Size::Medium, base);
        // Setting the points to zero breaks the block just as a hit does, and the two sub-blocks
        // are out before the call returns.
        block.SetCurrentPoint(0);
        ASSERT_EQ(block.SubBlocks().size(), 2u);
        for (auto& sub : block.SubBlocks()) {
            EXPECT_EQ(sub->BasePoint(), expected) << base;
            EXPECT_EQ(sub->CurrentPoint(), expected) << base;
            EXPECT_TRUE(sub->gameObject().ActiveInHierarchy());
            EXPECT_EQ(sub->transform().Parent(), nullptr);
            EXPECT_EQ(sub->BlockSize(), Size::Small);
        }
    }
}

TEST_F(CircleBlockTest, BreakingASmallBlockLowersTheActiveCountAndALargerOneRaisesIt) {
    // MakeBlock does not raise the active count, so the test sets it by hand. The small block
    // takes one off, 2 to 1; the huge one takes itself off and adds two sub-blocks, 1 to 2. Both
    // breaks count as destroyed.
    Controller().SetActiveBlockCount(2);
    MakeBlock(Size::Small, 1).Hit(1);
    EXPECT_EQ(Controller().ActiveBlockCount(), 1);
    MakeBlock(Size::Huge, 1).Hit(1);
    EXPECT_EQ(Controller().ActiveBlockCount(), 2);
    EXPECT_EQ(Controller().DestroyedBlockCount(), 2);
}

TEST_F(CircleBlockTest, SplitBelowTheGroundLineGivesTheSubBlocksTheBouncyMaterial) {
    // A height of exactly 0 still counts as above the line, so these sub-blocks keep their default
    // material.
    CircleBlock& high = MakeBlock(Size::Medium, 1, {0, 0.0f, 5});
    high.Hit(1);
    for (auto& sub : high.SubBlocks())
        EXPECT_EQ(sub->Collider()->SharedMaterial(), sub->m_defaultPhysicsMaterial);

    CircleBlock& low = MakeBlock(Size::Medium, 1, {0, -0.1f, 5});
    low.Hit(1);
    // The bounciness is only held to a range. Every value in it is above 1, so a landing throws
    // the sub-block back faster than it came.
    auto bouncy = low.m_bouncyPhysicsMaterial;
    EXPECT_GE(bouncy->Bounciness(), 1.1f);
    EXPECT_LE(bouncy->Bounciness(), 1.6f);
    for (auto& sub : low.SubBlocks())
        EXPECT_EQ(sub->Collider()->SharedMaterial(), bouncy);

    // The first landing bounces high; the ground then puts the default surface back.
    Step(120);
    for (auto& sub : low.SubBlocks())
        EXPECT_EQ(sub->Collider()->SharedMaterial(), sub->m_defaultPhysicsMaterial);
}

TEST_F(CircleBlockTest, EntryFromTheRightEndsOneStepAfterPassingTheDropPoint) {
    CircleBlock& block = MakeBlock(Size::Big, 10, {6, 3, 5});
    const float drop = Constants::Get(TestWorld()).RIGHT_BARRIER_POSITION - 1.2f;
    EXPECT_FLOAT_EQ(block.RightDropPoint(), drop);
    // Passing false brings the block in from the right: it starts at x 6 and moves left towards
    // the drop point.
    block.StartEntryToGameAreaAnimation(false);
    int frames = 0;
    // The frame limit ends the loop if the block never gets there.
    while (block.transform().Position().x >= drop && frames < 600) {
        ASSERT_TRUE(block.IsEntering());
        Step();
        ++frames;
    }
    // Passed in this frame's last physics step: the block drops at the next one.
    EXPECT_TRUE(block.IsEntering());
    EXPECT_FALSE(block.Collider()->Enabled());
    uint64_t passedAt = Eng().FixedStepCount();
    while (block.IsEntering())
        Step();
    // Counted in physics steps because the drop is made in one of them; at least one more must run
    // after the pass.
    EXPECT_GE(Eng().FixedStepCount(), passedAt + 1);
    EXPECT_TRUE(block.Collider()->Enabled());
    EXPECT_EQ(block.m_blockBody->GravityScale(), 1.0f);
    EXPECT_NEAR(block.transform().Position().y, 3.0f, 0.05f) << "it slid in at its height";
}

// The trigger itself marks the animation as pending. A call made while it is set adds nothing, so
// a single frame is enough to leave it clear.
TEST_F(CircleBlockTest, SecondHitAnimationWaitsForTheFirst) {
    CircleBlock& block = MakeBlock(Size::Small, 10);
    Step();
    block.PlayHitAnimation();
    EXPECT_TRUE(block.m_spriteAnimator->IsTriggerSet("Hit"));
    block.PlayHitAnimation();  // still set: nothing more is queued
    Step();
    EXPECT_FALSE(block.m_spriteAnimator->IsTriggerSet("Hit")) << "one pulse consumed it";
}

TEST_F(CircleBlockTest, WaitingBlocksAreSortedBySmallestPointsFirstKeepingCreationOrder) {
    std::vector<CircleBlock*> blocks;
    for (float p : {5.0f, 2.0f, 5.0f, 1.0f})
        blocks.push_back(&MakeBlock(Size::Small, p));
    // Two blocks have 5 points, so only the address can tell which of them was made first. It is
    // kept before the sort moves the pointers.
    CircleBlock* firstFive = blocks[0];
    gameplay::GameController::SortByBasePoint(blocks);
    EXPECT_EQ(blocks[0]->BasePoint(), 1.0f);
    EXPECT_EQ(blocks[1]->BasePoint(), 2.0f);
    EXPECT_EQ(blocks[2], firstFive);
    EXPECT_EQ(blocks[3]->BasePoint(), 5.0f);
}

}  // namespace
