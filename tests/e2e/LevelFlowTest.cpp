/*
 * Plays the first level through the running game: boot, a tap to start, physics frames, hits until
 * the level ends, then the saved result. The order matters, since each phase starts from the state
 * the previous one left in the controller. HitUntilFinished stands in for bullets, and the
 * fixture's Step moves the game on between rounds of hits.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "support/GameFixture.h"

namespace {

using gameplay::CircleBlock;
using gameplay::GameController;
using State = GameController::GameState;
using testing_support::GameFixture;

class LevelFlowTest : public GameFixture {};

// Hits every block in play (as bullets would) once per frame until the level ends or the
// frames run out.
int HitUntilFinished(GameFixture& f, GameController& controller, int maxFrames) {
    int frames = 0;
    while (controller.CurrentGameState() == State::Playing && frames < maxFrames) {
        // A block whose collider is missing or disabled is passed over in this round; sub blocks
        // below need only be active.
        for (auto& block : controller.RuntimeBlockPool())
            if (block && block->gameObject().ActiveInHierarchy() && block->Collider() &&
                block->Collider()->Enabled())
                block->Hit(1.0f);
        for (auto& block : controller.SubBlockPool())
            if (block && block->gameObject().ActiveInHierarchy()) block->Hit(1.0f);
        f.Step();
        ++frames;
    }
    return frames;
}

TEST_F(LevelFlowTest, FirstLevelIsStartedByATapPlayedUnderPhysicsAndWon) {
    Boot();
    EXPECT_EQ(TestWorld().ActiveSceneBuildIndex(), scenes::kGameScene);
    GameController& controller = Controller();
    EXPECT_EQ(controller.CurrentGameState(), State::Ready);

    Tap();
    ASSERT_EQ(controller.CurrentGameState(), State::Playing);
    ASSERT_EQ(controller.RuntimeBlockPool().size(), 2u);

    // The first block slides in and falls.
    CircleBlock& first = *controller.RuntimeBlockPool()[0];
    float startY = first.transform().Position().y;
    Step(240);
    EXPECT_GE(controller.ActiveBlockCount(), 1);
    EXPECT_NE(first.transform().Position().y, startY) << "gravity took over after the entry";

    // At most 3600 frames, so a level that can't be won fails the state check below instead of
    // looping forever.
    HitUntilFinished(*this, controller, 60 * 60);
    Step(2);
    EXPECT_EQ(controller.CurrentGameState(), State::Finished);
    EXPECT_EQ(Profile().Level(), 1);
    EXPECT_EQ(store.GetInt("GameLevel"), 1);
    EXPECT_TRUE(m_log.Contains("Level Finished Successfully!"));
}

}  // namespace
