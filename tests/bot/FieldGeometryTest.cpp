#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/ArtLibrary.h"
#include "bot/FieldGeometry.h"
#include "bot/PathPredictor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Gold.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"

namespace {

using bot::FieldGeometry;
using gameplay::CircleBlock;

// What the bot believes of the field, held against the game scene as it runs: a change to the
// game's tuning that the bot does not follow fails here instead of making the bot play blind.
class FieldGeometryTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();  // the scene's first frame: every Start has run
    }
    shooter::Shooter& Gun() { return *Controller().m_shooterController->ActiveShooter(); }
    const engine::BoxCollider2D* Ground() {
        for (auto* box : Eng().GetWorld().FindObjectsOfType<engine::BoxCollider2D>())
            if (box->gameObject().CompareTag("Ground")) return box;
        return nullptr;
    }
    static engine::InputFrame Touch(engine::TouchPhase phase, engine::Vec2 at) {
        engine::InputFrame f;
        f.AddTouch(0, at, phase);
        return f;
    }

    const FieldGeometry geometry{};
};

TEST_F(FieldGeometryTest, WallsFloorShooterCoinsAndGravityAreTheScenes) {
    engine::Camera& camera = *engine::Camera::Main(Eng().GetWorld());
    EXPECT_FLOAT_EQ(geometry.wallX, camera.HalfViewWidth());
    // The walls' inner faces stand on the view's edges.
    const engine::BoxCollider2D& left = *Controller().m_leftBoundaryCollider;
    const engine::BoxCollider2D& right = *Controller().m_rightBoundaryCollider;
    EXPECT_FLOAT_EQ(left.transform().Position().x + 0.5f * left.Size().x, -geometry.wallX);
    EXPECT_FLOAT_EQ(right.transform().Position().x - 0.5f * right.Size().x, geometry.wallX);

    const engine::BoxCollider2D* ground = Ground();
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->transform().Position().y + 0.5f * ground->Size().y, geometry.floorTop,
                1e-5f);

    EXPECT_FLOAT_EQ(Gun().transform().Position().y, geometry.shooterY);
    const engine::Vec2 hitBox = Gun().m_collider->Size();
    EXPECT_FLOAT_EQ(0.5f * hitBox.x, geometry.shooterHalfSize.x);
    EXPECT_FLOAT_EQ(0.5f * hitBox.y, geometry.shooterHalfSize.y);

    EXPECT_FLOAT_EQ(engine::PhysicsWorld2D::Of(Eng().GetWorld())->Gravity().y, -geometry.gravity);

    const gameplay::Gold& coin = *Controller().m_goldTemplate;
    const auto* coinBox = coin.gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(coinBox, nullptr);
    EXPECT_FLOAT_EQ(0.5f * coinBox->Size().x, geometry.coinHalfSize);
    EXPECT_FLOAT_EQ(0.5f * coinBox->Size().y, geometry.coinHalfSize);
    EXPECT_FLOAT_EQ(coinBox->Bounciness(), geometry.coinBounciness);

    // The predictor bounces blocks back elastically and knows each size's push by its radius.
    for (const auto& ref : Controller().m_preDefinedBlockPool) {
        const CircleBlock& block = *ref;
        const auto* circle = block.gameObject().GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->Bounciness(), 1.0f);
        EXPECT_FLOAT_EQ(bot::PathPredictor::DropSpeed(circle->Radius()),
                        CircleBlock::kDropImpulse / block.m_blockBody->Mass())
            << "radius " << circle->Radius();
    }
}

TEST_F(FieldGeometryTest, TheCannonFollowsAndItsBulletsClimbAsTheBotReckons) {
    Controller().StartLevel();
    engine::Camera& camera = *engine::Camera::Main(Eng().GetWorld());
    const engine::Vec3 aim = camera.WorldToScreenPoint({2.0f, geometry.shooterY, 0.0f});
    const engine::Vec2 at{aim.x, aim.y};
    const float targetX = camera.ScreenToWorldPoint({at.x, at.y, 0.0f}).x;

    // The bot's replay of the follow, frame by frame, against where the cannon is.
    float x = Gun().transform().Position().x;
    float velocity = 0.0f;
    Step(1, Touch(engine::TouchPhase::Began, at));
    const auto& pool = Controller().m_shooterController->BulletPool();
    shooter::Bullet* fired = nullptr;
    for (const auto& bullet : pool)
        if (bullet->IsActive()) fired = bullet.Get();
    ASSERT_NE(fired, nullptr);
    // Fired this frame and not yet moved: the bullet stands at the muzzle.
    EXPECT_NEAR(fired->transform().Position().y - Gun().transform().Position().y,
                geometry.muzzleRise, 0.1f);
    float worst = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        x = engine::Mathf::SmoothDamp(x, targetX, velocity, geometry.shooterSmoothTime,
                                      engine::Mathf::Infinity, 1.0f / 60.0f);
        if (frame > 0) Step(1, Touch(engine::TouchPhase::Moved, at));
        worst = std::max(worst, std::fabs(Gun().transform().Position().x - x));
    }
    EXPECT_LT(worst, 1e-4f);
    EXPECT_NEAR(fired->m_bulletBody->Velocity().y, geometry.bulletSpeed, 1e-3f);
    EXPECT_FLOAT_EQ(fired->m_bulletBody->Velocity().x, 0.0f);

    // Every cannon look's barrels end near the bot's muzzle height.
    for (int look = 0; look < art::ArtLibrary::kShooterLooks; ++look)
        for (engine::Vec2 tip : art::ArtLibrary::ShooterMuzzles(look))
            EXPECT_NEAR(tip.y, geometry.muzzleRise, 0.15f) << "look " << look;
}

TEST_F(FieldGeometryTest, BlocksSlideInAndDropAsTheBotReckons) {
    Controller().StartLevel();
    const CircleBlock* block = nullptr;
    float lastX = 0.0f;
    int slides = 0;
    const float slide = geometry.entrySpeed * engine::Time::kFixedDeltaTime;
    float worstSlide = 0.0f;
    bool dropped = false;
    for (int frame = 0; frame < 60 * 20 && !dropped; ++frame) {
        Step();
        if (!block) {
            for (const auto& ref : Controller().RuntimeBlockPool())
                if (ref && ref->IsEntering()) block = ref.Get();
            // The first move of the slide is made at once, with the frame's time; the bot
            // reckons from the next.
            if (block) lastX = block->transform().Position().x;
            continue;
        }
        const float x = block->transform().Position().x;
        if (block->IsEntering()) {
            // At 60 frames a second, one physics step or none between two frames.
            if (x != lastX) {
                worstSlide = std::max(worstSlide, std::fabs(std::fabs(x - lastX) - slide));
                ++slides;
            }
            lastX = x;
            continue;
        }
        const auto* circle = block->gameObject().GetComponent<engine::CircleCollider2D>();
        EXPECT_NEAR(std::fabs(block->m_blockBody->Velocity().x),
                    bot::PathPredictor::DropSpeed(circle->Radius()), 1e-3f);
        dropped = true;
    }
    EXPECT_GT(slides, 5);
    EXPECT_LT(worstSlide, 1e-4f);
    EXPECT_TRUE(dropped);
}

}  // namespace
