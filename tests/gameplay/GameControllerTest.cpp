/*
 * Plays whole levels through the controller: starting by a tap, throwing blocks in, scoring,
 * losing, continuing and winning. Tests feed input or call the controller directly, then run
 * frames with Step, since the win check and the throw routine act in the frame loop and not in the
 * call that causes them. The profile's level is set before the starting tap because it decides how
 * many blocks are made and how strong they are. Results are read from the controller's state and
 * pools, from the profile, and from the store where saving matters.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Base64.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Gold.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"

namespace {

using gameplay::CircleBlock;
using gameplay::GameController;
using State = GameController::GameState;
using testing_support::GameFixture;

class GameControllerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // Blocks then bounce about freely without losing the level.
    void ShooterOutOfTheWay() {
        // Only the collider is switched off; the shooter itself stays active.
        Controller().m_shooterController->ActiveShooter()->m_collider->SetEnabled(false);
    }
    // A block sliding in has its collider off, so IsEntering has to be asked as well; a waiting
    // block meets neither condition. Pool entries can be empty references and are skipped.
    int EnteredBlocks() {
        int n = 0;
        for (auto& b : Controller().RuntimeBlockPool())
            if (b && (b->IsEntering() || b->Collider()->Enabled())) ++n;
        return n;
    }
};

TEST_F(GameControllerTest, OnlyAFreshTapOnTheFieldStartsALevel) {
    engine::InputFrame held;
    // The touch is reported as Stationary with no Began phase before it, as when a finger was
    // already down.
    held.AddTouch(0, {540, 960}, engine::TouchPhase::Stationary);
    Step(3, held);
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready) << "a held touch is no tap";

    // With this hook every raycast reports a hit on a control, so the tap and the click below
    // count as presses on the interface wherever they land.
    TestWorld().GetEventSystem().SetRaycastHook([](engine::Vec2) { return true; });
    Tap();
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready) << "a tap on a control";
    engine::InputFrame click;
    click.mouseDown[0] = true;
    Step(1, click);
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready);

    // Taking the hook away is the only change: the same click frame that did nothing before now
    // starts the level.
    TestWorld().GetEventSystem().SetRaycastHook(nullptr);
    Step(1, click);
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "a click on the field";
    Tap();
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "taps in play do nothing";
}

TEST_F(GameControllerTest, FirstLevelHasTwoSortedBlocksWaitingOffScreen) {
    Tap();
    const auto& pool = Controller().RuntimeBlockPool();
    // Two blocks with 1 to 3 points are the row for level 0 in the level tables.
    ASSERT_EQ(pool.size(), 2u);
    int planned = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const CircleBlock& b = *pool[i];
        EXPECT_GE(b.BasePoint(), 1.0f);
        EXPECT_LE(b.BasePoint(), 3.0f);
        EXPECT_LE(static_cast<int>(b.BlockSize()), 1) << "templates 0 or 1 below level 5";
        if (i > 0) {
            EXPECT_LE(pool[i - 1]->BasePoint(), b.BasePoint());
        }
        // A block splits in two at each smaller size, so size value s stands for 2^(s+1) - 1
        // breaks: value 0 gives 1, value 1 gives 1 + 2 = 3. The plan counts these future
        // sub-blocks too, not just the pool.
        planned += (1 << (static_cast<int>(b.BlockSize()) + 1)) - 1;
    }
    EXPECT_EQ(Controller().TotalBlockCountToDestroy(), planned);
    // The first block is thrown in as soon as the level starts, so the second is the one still at
    // its waiting place, left or right of the field.
    const CircleBlock& waiting = *pool[1];
    engine::Vec3 p = waiting.transform().Position();
    EXPECT_TRUE(p.x == -6.0f || p.x == 6.0f);
    EXPECT_EQ(p.z, 5.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 6.5f);
}

TEST_F(GameControllerTest, ScoreCountsTruncatedPowerAndRaisesTheBestScoreAsItPasses) {
    Tap();
    CircleBlock& block = *Controller().RuntimeBlockPool()[0];
    // A base of 100 keeps the block whole through all three hits.
    block.SetBasePoint(100);
    Profile().SetHighestScore(2);
    // Each hit is truncated on its own: 0.5 adds 0, 2.0 adds 2, 1.9 adds 1, which makes 3.
    // Truncating the sum of 4.4 would give 4. A score equal to the best one leaves it alone; only
    // 3 passes the 2 set above.
    block.Hit(0.5f);
    EXPECT_EQ(Controller().Score(), 0);
    block.Hit(2.0f);
    EXPECT_EQ(Controller().Score(), 2);
    EXPECT_EQ(Profile().HighestScore(), 2);
    block.Hit(1.9f);
    EXPECT_EQ(Controller().Score(), 3);
    EXPECT_EQ(Profile().HighestScore(), 3) << "raised at the hit that passed it";
    EXPECT_EQ(store.GetInt("HighestScore"), 3);
}

TEST_F(GameControllerTest, LevelIsWonExactlyAtThePlannedDestruction) {
    Tap();
    int planned = Controller().TotalBlockCountToDestroy();
    // The counter is set directly, so the test does not depend on which sizes the level drew. One
    // short of the plan must not win even after a full frame.
    Controller().SetDestroyedBlockCount(planned - 1);
    Step();
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing);
    Controller().SetDestroyedBlockCount(planned);
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "the win waits for the frame end";
    Step();
    EXPECT_EQ(Controller().CurrentGameState(), State::Finished);
    EXPECT_EQ(Profile().Level(), 1);
    EXPECT_TRUE(Controller().RuntimeBlockPool().empty());
}

TEST_F(GameControllerTest, HitEffectsAreMadeOnceForTheFastestGun) {
    // Ends the running level and puts the state back to Ready by hand, as no panel is used here to
    // do it.
    auto nextLevel = [this] {
        Controller().EndLevel();
        Controller().SetCurrentGameState(State::Ready);
        Step(120);  // the main screen has come back: until then a tap starts nothing
        Tap();
    };
    // The pool length comes from the fastest gun there can be, not from the current one. That is
    // why the fire speed upgrade between the levels below must leave it unchanged.
    const size_t fastest = static_cast<size_t>(shooter::ShooterController::LargestPoolLength());
    Step();
    EXPECT_EQ(Controller().HitEffectPool().size(), fastest) << "made before the first level";
    Tap();
    nextLevel();
    Profile().IncreaseFireSpeed(90);
    nextLevel();
    EXPECT_EQ(Controller().HitEffectPool().size(), fastest) << "levels and upgrades add none";
}

TEST_F(GameControllerTest, HitWithEveryEffectBusyStillCountsAndSkipsTheSparks) {
    Tap();
    // Marking every effect active leaves none free to be taken. The hit must still lower the
    // points from 50 to 49 and score 1, and asking for sparks must neither fail nor enlarge the
    // pool.
    for (auto& effect : Controller().HitEffectPool())
        effect->SetActive(true);
    CircleBlock& block = *Controller().RuntimeBlockPool()[0];
    block.SetBasePoint(50);
    block.Hit(1.0f);
    block.PlayHitEffect({0, 0, 5});
    EXPECT_EQ(block.CurrentPoint(), 49.0f);
    EXPECT_EQ(Controller().Score(), 1);
    EXPECT_EQ(Controller().HitEffectPool().size(),
              static_cast<size_t>(shooter::ShooterController::LargestPoolLength()))
        << "no effect is added in play";
}

TEST_F(GameControllerTest, BlocksEnterOneByOneTwoToFiveSecondsApartAtMostThreeInPlay) {
    Profile().SetLevel(20);  // twelve blocks
    ShooterOutOfTheWay();
    Tap();
    EXPECT_EQ(EnteredBlocks(), 1) << "the first enters at once";
    int frames = 0;
    while (EnteredBlocks() < 2 && frames < 6 * 60) {
        Step();
        ++frames;
    }
    // Two frames of slack on either side allow for the frame in which the wait begins and the one
    // in which it ends.
    EXPECT_GE(frames, 2 * 60 - 2);
    EXPECT_LE(frames, 5 * 60 + 2);
    // Keep them from breaking or touching the shooter: only the cap holds the rest back.
    Step(25 * 60);
    // Even at the longest gap of five seconds, the 25 seconds just run leave time for five more
    // entries. A count of three therefore comes from the cap and not from a lack of time.
    EXPECT_EQ(Controller().ActiveBlockCount(), 3);
    EXPECT_EQ(EnteredBlocks(), 3);
}

TEST_F(GameControllerTest, LevelContinuedAfterALossThrowsTheBlocksItHadNotThrownAndCanBeWon) {
    Profile().SetLevel(2);  // three blocks
    ShooterOutOfTheWay();
    Tap();
    ASSERT_EQ(Controller().RuntimeBlockPool().size(), 3u);
    Controller().m_endLevelPanel = {};  // its offer would slow the game time to a stop
    // The loss comes while blocks are still waiting to be thrown, and the state is read one frame
    // later.
    Controller().FailLevel();
    Step();
    ASSERT_EQ(Controller().CurrentGameState(), State::Paused);
    // Ten seconds is longer than the longest gap between throws, so the routine is sure to wake
    // and see the pause.
    Step(10 * 60);  // the throw routine finds the level paused and ends
    EXPECT_FALSE(Controller().IsThrowing());

    TestWorld().GetTime().SetTimeScale(0.05f);  // as the panel leaves it
    // Continuing has to start throwing again, since the old routine has ended, and has to bring
    // the time scale back to 1, which is checked below.
    Controller().ContinueGame();
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing);
    Step(60 * 60);
    EXPECT_EQ(TestWorld().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(EnteredBlocks(), 3) << "every remaining block entered";
    // Hitting a block with 1000 breaks it and may release sub-blocks, so both pools are gone
    // through each round until the win is noticed in Step. Blocks that are already broken are
    // inactive and are passed over.
    while (Controller().CurrentGameState() == State::Playing) {
        for (auto& b : Controller().RuntimeBlockPool())
            if (b && b->gameObject().ActiveInHierarchy()) b->Hit(1000);
        for (auto& b : Controller().SubBlockPool())
            if (b && b->gameObject().ActiveInHierarchy()) b->Hit(1000);
        Step();
    }
    EXPECT_EQ(Controller().CurrentGameState(), State::Finished);
    EXPECT_EQ(Profile().Level(), 3);
}

// A kill at any moment loses at most the level in play: losing, continuing and winning each save
// the profile as it stands, with no pause or quit.
TEST_F(GameControllerTest, LosingContinuingAndWinningEachSaveTheProfile) {
    // Reads the profile back from the store as a new start would: Base64 text, then JSON, then a
    // Player. An empty result means that nothing was saved or that the text could not be read.
    auto saved = [this]() -> std::optional<core::Player> {
        std::optional<std::string> text = engine::Base64::Decode(store.GetString("Player"));
        if (!text) return std::nullopt;
        engine::Result<core::Player::Loaded> loaded = core::Player::FromJson(*text);
        if (!loaded) return std::nullopt;
        return loaded->profile;
    };
    Profile().SetLevel(2);
    ShooterOutOfTheWay();
    Tap();
    EXPECT_FALSE(store.HasKey("Player")) << "starting a level saves nothing";
    Profile().GainGold(11);
    Controller().FailLevel();
    Step();
    // Everything below dereferences the result, so the test must stop here if there is no save.
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->Gold(), 11) << "the loss saved";
    Profile().GainGold(5);
    // No frame is run before the check: the save is made inside ContinueGame, and 11 + 5 = 16
    // shows it holds the gold gained since the loss.
    Controller().ContinueGame();
    EXPECT_EQ(saved()->Gold(), 16) << "the continue saved";
    while (Controller().CurrentGameState() == State::Playing) {
        for (auto& b : Controller().RuntimeBlockPool())
            if (b && b->gameObject().ActiveInHierarchy()) b->Hit(1000);
        for (auto& b : Controller().SubBlockPool())
            if (b && b->gameObject().ActiveInHierarchy()) b->Hit(1000);
        Step();
    }
    EXPECT_EQ(saved()->Level(), 3) << "the win saved";
    Profile().GainGold(7);  // the panel's tripled gold
    // Gold gained after the win is not in the win's save, so EndLevel has to write the profile
    // again.
    Controller().EndLevel();
    EXPECT_EQ(saved()->Gold(), Profile().Gold()) << "ending the level saved";
}

}  // namespace
