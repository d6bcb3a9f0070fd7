/*
 * Drives fired bullets into blocks, a boundary object and the shooter, and checks what each
 * contact does to points, tags, vibration and game state. The fixture boots the game and steps one
 * frame, then the helpers supply a pooled bullet and a fresh block copy. Some tests call the
 * trigger handler directly and so need no flight; others step the physics until the contact
 * happens by itself. Levels are started where the test depends on play going on.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"

namespace {

using gameplay::CircleBlock;
using State = gameplay::GameController::GameState;
using shooter::Bullet;
using testing_support::GameFixture;

class BulletTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();
    }
    shooter::ShooterController& Shooters() { return *Controller().m_shooterController; }
    shooter::Shooter& Gun() { return *Shooters().ActiveShooter(); }
    Bullet& Fired(float power) {
        // Pool entry 0 is reused by each call, so a second call returns the same object refired,
        // and a reference kept from an earlier call sees the new shot.
        Bullet& b = *Shooters().BulletPool()[0];
        Gun().Fire(b, power, shooter::Shooter::Cannon::Middle);
        return b;
    }
    CircleBlock& Block(float points, engine::Vec3 at = {0, 3, 5}) {
        auto& tmpl = *Controller().m_preDefinedBlockPool[0];
        // The copy leaves the pool's own template block untouched; the controller, points and
        // enabled collider are then set on the copy by hand.
        auto* copy = engine::Instantiate(tmpl.gameObject(), at);
        CircleBlock& block = *copy->GetComponent<CircleBlock>();
        block.SetSceneGameController(&Controller());
        block.SetBasePoint(points);
        block.Collider()->SetEnabled(true);
        return block;
    }
};

// The block starts at 5 points and the shot carries 1.2, which leaves 3.8.
TEST_F(BulletTest, HitTakesThePowerPlaysTheEffectsVibratesAndFreesTheBullet) {
    Controller().StartLevel();
    CircleBlock& block = Block(5);
    Bullet& b = Fired(1.2f);
    b.OnTriggerEnter2D(*block.Collider());
    EXPECT_FLOAT_EQ(block.CurrentPoint(), 3.8f);
    EXPECT_TRUE(block.m_spriteAnimator->IsTriggerSet("Hit"));
    int effects = 0;
    for (auto& e : Controller().HitEffectPool())
        effects += e->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(Vibrations().timedCount, 1);
    EXPECT_EQ(Vibrations().lastMilliseconds, 50);
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(b.gameObject().ActiveSelf());

    core::GameManager::Instance()->SetVibration(false);
    Fired(1.2f).OnTriggerEnter2D(*block.Collider());
    EXPECT_EQ(Vibrations().timedCount, 1) << "vibration off: no vibration";
}

TEST_F(BulletTest, BulletFiredUpwardReallyHitsABlockAbove) {
    Controller().StartLevel();
    CircleBlock& block = Block(50, {0, -1, 5});
    // Without gravity the block stays in the bullet's path, so the result depends on the shot
    // alone: 50 - 1 = 49.
    block.m_blockBody->SetGravityScale(0);
    Bullet& b = Fired(1.0f);
    for (int i = 0; i < 60 && b.IsActive(); ++i)
        Step();
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(block.CurrentPoint(), 49.0f);
}

// The first hit takes the block from 0 to -1 and changes its tag. The same pooled bullet, fired
// again, must then leave the points at -1 and stay active.
TEST_F(BulletTest, BlockAlreadyAtZeroIsRetaggedOnceAndThenPassedThrough) {
    CircleBlock& block = Block(1);
    block.SetCurrentPoint(0.0f);  // broken by a bullet in the same step
    Bullet& first = Fired(1.0f);
    first.OnTriggerEnter2D(*block.Collider());
    EXPECT_EQ(block.gameObject().Tag(), "DestroyedBlock");
    EXPECT_EQ(block.CurrentPoint(), -1.0f) << "still hit once";
    EXPECT_FALSE(first.IsActive());
    Bullet& second = Fired(1.0f);
    second.OnTriggerEnter2D(*block.Collider());
    EXPECT_TRUE(second.IsActive()) << "flies through";
    EXPECT_EQ(block.CurrentPoint(), -1.0f);
}

TEST_F(BulletTest, OnlyTheObjectNamedBulletDestroyerFreesABullet) {
    // This object has the right tag but the wrong name, so touching it must leave the bullet in
    // flight.
    auto* tagged = TestWorld().Create("Ceiling");
    tagged->SetTag("BulletDestroyer");
    auto* taggedCollider = tagged->AddComponent<engine::BoxCollider2D>();
    Bullet& b = Fired(1.0f);
    b.OnTriggerEnter2D(*taggedCollider);
    EXPECT_TRUE(b.IsActive());
    auto* named = TestWorld().Create("BulletDestroyer");
    b.OnTriggerEnter2D(*named->AddComponent<engine::BoxCollider2D>());
    EXPECT_FALSE(b.IsActive());

    // In the real scene a shot that misses leaves through the top.
    Controller().StartLevel();
    Bullet& miss = Fired(1.0f);
    miss.transform().SetPosition({3.9f, -5, 5});
    for (int i = 0; i < 120 && miss.IsActive(); ++i)
        Step();
    EXPECT_FALSE(miss.IsActive());
}

TEST_F(BulletTest, ShotAfterAPowerUpgradeCarriesTheNewPower) {
    Gun().SetPower(Gun().Power() + 0.1f);
    // This pooled bullet was created before the upgrade. Fire has to overwrite its stored power,
    // or it would still hit for 1.0 instead of 1.1.
    Bullet& b = *Shooters().BulletPool()[3];
    EXPECT_EQ(b.BulletPower(), 1.0f) << "made with the old power";
    Gun().Fire(b, Gun().Power(), shooter::Shooter::Cannon::Left);
    EXPECT_FLOAT_EQ(b.BulletPower(), 1.1f);
}

TEST_F(BulletTest, BlockTouchingTheShooterLosesTheLevelButNotWhileUntouchable) {
    Controller().StartLevel();
    CircleBlock& block = Block(10);
    Gun().DeactiveColliderForAmountOfTime(3.0f);
    EXPECT_TRUE(Gun().m_forceField->ActiveSelf());
    block.transform().SetPosition(Gun().transform().Position());
    Step(60);
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing);
    // With the 60 steps before, this makes 185, just past the 180 frames that 3 seconds take.
    Step(2 * 60 + 5);
    EXPECT_FALSE(Gun().m_forceField->ActiveSelf());
    // The block is put back on the shooter because 125 steps have run since the last check of the
    // state.
    block.transform().SetPosition(Gun().transform().Position());
    Step(2);
    EXPECT_EQ(Controller().CurrentGameState(), State::Paused);
}

}  // namespace
