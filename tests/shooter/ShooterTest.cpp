/*
 * Checks how pointer input becomes shots: when a volley fires, which cannon tips it uses, how many
 * pooled bullets it may take and how the shooter moves and shields itself. The fixture boots the
 * scene and runs its first frame; tests then feed one input frame per step and read the pool, the
 * fire timer and the shooter's position. Volley tests lift the pointer and clear the flying
 * bullets first, since both the timer and the pool carry over from one step to the next. A
 * separate fixture without the boot lets a stored profile be prepared beforehand.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Base64.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "progression/UnlockableManager.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"

namespace {

using Cannon = shooter::Shooter::Cannon;
using gameplay::GameController;
using State = GameController::GameState;
using shooter::Bullet;
using shooter::ShooterController;
using testing_support::GameFixture;

class ShooterTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();  // the scene's first frame: every Start has run
    }
    ShooterController& ControllerOfShooter() { return *Controller().m_shooterController; }
    shooter::Shooter& Gun() { return *ControllerOfShooter().ActiveShooter(); }
    // Returns the active bullets in pool order, which is not necessarily the order they were fired
    // in. The pointers stay owned by the pool.
    std::vector<Bullet*> Flying() {
        std::vector<Bullet*> active;
        for (auto& b : ControllerOfShooter().BulletPool())
            if (b->IsActive()) active.push_back(b.Get());
        return active;
    }
    // Which tip each bullet in flight left from, in pool order.
    std::vector<Cannon> Cannons(const std::vector<Bullet*>& bullets) {
        std::vector<Cannon> out;
        for (Bullet* b : bullets) {
            // Shots fly upward, so a bullet's x still tells its tip after the step that fired it;
            // the nearest tip by x is taken.
            float x = b->transform().Position().x;
            float dl = std::abs(x - Gun().LeftCannonTipPosition().x);
            float dm = std::abs(x - Gun().MiddleCannonTipPosition().x);
            float dr = std::abs(x - Gun().RightCannonTipPosition().x);
            // Left must be strictly nearer than both others. A tie between left and middle falls
            // to the second test, and a tie between middle and right gives Right.
            out.push_back(dl < dm && dl < dr ? Cannon::Left
                                             : (dm < dr ? Cannon::Middle : Cannon::Right));
        }
        return out;
    }
    engine::InputFrame Touching(engine::TouchPhase phase, engine::Vec2 at = {540, 400}) {
        engine::InputFrame f;
        f.AddTouch(0, at, phase);
        return f;
    }
    engine::InputFrame Mouse(bool down, engine::Vec2 at = {540, 400}) {
        engine::InputFrame f;
        f.mouseDown[0] = down;
        // The button counts as held even on frames where it does not go down, so passing false
        // means a continued press, not a release. A release needs a frame with mouseUp set.
        f.mouseHeld[0] = true;
        f.mousePosition = at;
        return f;
    }
};

// The length does not simply rise with the fire speed: 99 needs 118 bullets while 100 needs 100.
// The largest pool therefore has to be asked for separately and cannot be taken from the highest
// speed.
TEST(ShooterPool, LengthFollowsTheFireSpeed) {
    const std::pair<int, int> cases[] = {{10, 15},  {20, 24},   {84, 100},
                                         {99, 118}, {100, 100}, {250, 100}};
    for (auto [fs, length] : cases)
        EXPECT_EQ(ShooterController::PoolLengthFor(fs), length) << fs;
    EXPECT_EQ(ShooterController::LargestPoolLength(), 118);
}

// A fire speed of 10 gives an interval of 0.1 s and a usable length of 15, yet 118 bullets already
// exist, so a faster gun later needs no new ones.
TEST_F(ShooterTest, StartAppliesTheProfileAndFillsThePoolBeforeTheFirstFrame) {
    EXPECT_EQ(ControllerOfShooter().PoolLength(), 15);
    EXPECT_EQ(ControllerOfShooter().BulletPool().size(),
              static_cast<size_t>(ShooterController::LargestPoolLength()))
        << "every bullet the fastest gun needs";
    EXPECT_FLOAT_EQ(ControllerOfShooter().FireInterval(), 0.1f);
    EXPECT_EQ(Gun().FireSpeed(), 10);
    EXPECT_EQ(core::GameManager::Instance()->ActiveShooter(), &Gun());
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ShooterTest, FirstTouchFiresOneMiddleShotAtOnce) {
    Controller().StartLevel();
    Step(1, Touching(engine::TouchPhase::Began));
    EXPECT_EQ(Cannons(Flying()), std::vector<Cannon>{Cannon::Middle});
}

// The cases sit on both sides of the two thresholds: 34 fires one bullet, 35 and 69 fire two, and
// 70 fires three.
TEST_F(ShooterTest, VolleysFollowTheFireSpeedForTouchAndMouse) {
    struct Case {
        int fireSpeed;
        std::vector<Cannon> volley;
        // A mouse volley leaves the timer one interval lower for each bullet beyond the first. At
        // 70 that is two intervals, or -0.2 s with the starting interval of 0.1 s; a touch volley
        // leaves it at zero.
        float mouseTimer;  // after a mouse volley, in fire intervals of the scene's start
    };
    const Case cases[] = {
        {34, {Cannon::Middle}, 0.0f},
        {35, {Cannon::Left, Cannon::Right}, -1.0f},
        {69, {Cannon::Left, Cannon::Right}, -1.0f},
        {70, {Cannon::Left, Cannon::Middle, Cannon::Right}, -2.0f},
    };
    Controller().StartLevel();
    for (const Case& c : cases) {
        for (bool touch : {true, false}) {
            Gun().SetFireSpeed(c.fireSpeed);
            engine::InputFrame lift = Touching(engine::TouchPhase::Ended);
            if (!touch) {
                lift = {};
                lift.mouseUp[0] = true;
            }
            Step(1, lift);  // the timer is reset: the next press fires at once
            // Bullets left from the previous case would otherwise be counted into this volley.
            ControllerOfShooter().DestroyAllBullets();
            Step(1, touch ? Touching(engine::TouchPhase::Began) : Mouse(true));
            EXPECT_EQ(Cannons(Flying()), c.volley) << c.fireSpeed << (touch ? " touch" : " mouse");
            float expected = touch ? 0.0f : c.mouseTimer * ControllerOfShooter().FireInterval();
            EXPECT_FLOAT_EQ(ControllerOfShooter().FireTimer(), expected) << c.fireSpeed;
        }
    }
}

// A held finger or button fires its fire speed in volleys a second: every level bought counts,
// not only those whose interval happens to be a whole number of frames.
TEST_F(ShooterTest, AHeldPointerFiresTheFireSpeedInVolleysASecond) {
    // Playing with no blocks: nothing ends the level during the count.
    Controller().SetCurrentGameState(State::Playing);
    for (bool touch : {true, false}) {
        // All three speeds are below 35, so a volley is a single bullet and launches can be
        // counted as volleys. At 11 the interval is about 5.45 frames; rounding each one up to 6
        // would give 100 volleys in ten seconds instead of 110. At 25, rounding 2.4 frames up to 3
        // would give 200 instead of 250.
        for (int fireSpeed : {10, 11, 25}) {
            Gun().SetFireSpeed(fireSpeed);
            ControllerOfShooter().FitToFireSpeed();  // as a bought level does
            engine::InputFrame lift = Touching(engine::TouchPhase::Ended);
            if (!touch) {
                lift = {};
                lift.mouseUp[0] = true;
            }
            // Lifting resets the timer and the next line empties the sky, so each run starts from
            // the same state whatever the one before left behind.
            Step(1, lift);
            ControllerOfShooter().DestroyAllBullets();
            // A bullet is fired when it comes into flight, or leaves from the tip again below
            // where it flew a frame ago (taken back by the pool and reused within one frame).
            std::map<const Bullet*, float> lastY;
            int volleys = 0;
            const int frames = 600;  // 10 s at the fixed 1/60 s frame
            for (int frame = 0; frame < frames; ++frame) {
                // The press is reported on the first frame alone; afterwards the pointer is just
                // held, so the later volleys must come from the timer.
                Step(1, touch ? Touching(frame == 0 ? engine::TouchPhase::Began
                                                    : engine::TouchPhase::Stationary)
                              : Mouse(frame == 0));
                std::map<const Bullet*, float> nowY;
                for (Bullet* b : Flying()) {
                    const float y = b->transform().Position().y;
                    auto before = lastY.find(b);
                    // A bullet in flight climbs, so a y lower than a frame ago means it was
                    // launched again. One that was absent last frame counts as new.
                    if (before == lastY.end() || y < before->second) ++volleys;
                    nowY[b] = y;
                }
                // Swapping in this frame's map forgets bullets that have left flight, so they
                // count as launched when they reappear.
                lastY.swap(nowY);
            }
            SCOPED_TRACE(touch ? "touch" : "mouse");
            EXPECT_NEAR(volleys, fireSpeed * 10, 1) << "fire speed " << fireSpeed;
        }
    }
}

// No level is started here, so thirty frames of a held touch far to the right must neither move
// the shooter nor release a bullet.
TEST_F(ShooterTest, NothingMovesOrFiresOutsideAPlayedLevel) {
    float x = Gun().transform().Position().x;
    for (int i = 0; i < 30; ++i)
        Step(1, Touching(engine::TouchPhase::Stationary, {1000, 400}));
    EXPECT_EQ(Gun().transform().Position().x, x);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ShooterTest, LiftingTheFingerResetsTheTimerSoTheNextTouchFiresAtOnce) {
    Controller().StartLevel();
    Step(1, Touching(engine::TouchPhase::Began));
    EXPECT_EQ(ControllerOfShooter().FireTimer(), 0.0f);
    Step(1, Touching(engine::TouchPhase::Ended));
    // The timer is now far above the 0.1 s interval, which is why the next touch need not wait.
    EXPECT_FLOAT_EQ(ControllerOfShooter().FireTimer(), 1.1f);
    size_t before = Flying().size();
    Step(1, Touching(engine::TouchPhase::Began));
    // The first shot is still in flight, so the new one shows as a count one higher.
    EXPECT_EQ(Flying().size(), before + 1);
}

TEST_F(ShooterTest, ShooterFollowsATouchAtTheScreenEdgeWithoutLimit) {
    Controller().StartLevel();
    engine::Vec2 edge{static_cast<float>(TestWorld().GetScreen().Width()), 400};
    Step(1, Touching(engine::TouchPhase::Began, edge));
    // Two seconds of frames give the shooter time to arrive, as it need not reach the finger
    // within one step.
    for (int i = 0; i < 120; ++i)
        Step(1, Touching(engine::TouchPhase::Moved, edge));
    float target = engine::Camera::Main(TestWorld())->ScreenToWorldPoint({edge.x, edge.y, 0}).x;
    EXPECT_NEAR(Gun().transform().Position().x, target, 1e-3f);
    // The target equals half the view width, which confirms that the touch really lies on the
    // right border of a view centred on x = 0.
    EXPECT_NEAR(target, engine::Camera::Main(TestWorld())->HalfViewWidth(), 1e-4f);
}

TEST_F(ShooterTest, EmptyPoolFiresNothingMoreAndNeverGrows) {
    Controller().StartLevel();
    // The fire speed alone is raised and the pool is not refitted, so the gun may still use 15 of
    // the 118 bullets made.
    Gun().SetFireSpeed(70);
    const auto& pool = ControllerOfShooter().BulletPool();
    const size_t made = pool.size();
    for (size_t i = 0; i < 15; ++i)
        pool[i]->ActivateBullet();
    // The volley wants three bullets and finds one, which brings the flying count from 14 back to
    // 15.
    pool[14]->Destroy();  // one free bullet of the gun's 15 for a three-shot volley
    Step(1, Touching(engine::TouchPhase::Began));
    EXPECT_EQ(Flying().size(), 15u) << "the bullets past the gun's 15 are not fired";
    EXPECT_EQ(pool.size(), made);
}

TEST_F(ShooterTest, FireFromCannonTwoLeavesTheRightTip) {
    Bullet& b = *ControllerOfShooter().BulletPool()[0];
    Gun().Fire(b, 1.0f, static_cast<Cannon>(2));
    EXPECT_EQ(b.transform().Position(), Gun().RightCannonTipPosition());
    EXPECT_TRUE(b.IsActive());
}

// Depth is restored along with x and y: the shooter is moved to z = 1 and must come back to z = 5.
TEST_F(ShooterTest, ResetPutsTheShooterAtItsStartStandingStill) {
    Gun().transform().SetPosition({2, 0, 1});
    Gun().ResetShooter();
    EXPECT_EQ(Gun().transform().Position(), engine::Vec3(0, -5.6f, 5));
    EXPECT_EQ(Gun().m_thisBody->Velocity(), engine::Vec2(0, 0));
}

TEST_F(ShooterTest, EveryShotOfAPooledBulletLeavesAtTheSameSpeed) {
    Controller().StartLevel();
    Bullet& b = *ControllerOfShooter().BulletPool()[0];
    float speeds[2];
    // The same bullet is launched twice and read two steps after each launch. If speed from the
    // first flight carried over, the second reading would be higher.
    for (float& speed : speeds) {
        Gun().Fire(b, 1.0f, Cannon::Middle);
        Step(2);
        speed = b.m_bulletBody->Velocity().y;
        b.Destroy();
    }
    EXPECT_GT(speeds[0], 10.0f);
    EXPECT_FLOAT_EQ(speeds[0], speeds[1]);
}

// Adds no setup of its own, because the profile must be in the store before Boot reads it.
class ShooterLookTest : public GameFixture {};

TEST_F(ShooterLookTest, UnknownSelectedLookFallsBackToTheFirstAndKeepsTheChoice) {
    core::Player p;
    p.SetSelectedShooterID(42);
    // The profile is written as Base64 over its JSON, the form in which the game loads it under
    // this key.
    store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
    Boot();
    Step();
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Warning,
                               "The selected shooter 42 is not in the catalog; the shooter 0 is "
                               "used instead."));
    auto* catalog = progression::UnlockableManager::Instance();
    auto* gun = TestWorld().FindObjectOfType<shooter::Shooter>();
    EXPECT_EQ(gun->Style(), catalog->GetUnlockableShooterByID(0)->ShooterStyle());
    // The fallback changes only the look shown; the profile must still hold 42.
    EXPECT_EQ(Profile().SelectedShooterID(), 42);
}

}  // namespace

namespace {

// After a second chance the cannon is untouchable for 3 s under its force field, which blinks
// through its last second so the player sees it is about to go.
TEST_F(ShooterTest, ForceFieldStaysThenBlinksThroughItsLastSecond) {
    Controller().SetCurrentGameState(State::Playing);
    Gun().DeactiveColliderForAmountOfTime(3.0f);
    int steadyHidden = 0, blinkShown = 0, blinkHidden = 0;
    // Six frames beyond the 180 leave room for the shield to end before the final checks.
    for (int frame = 1; frame <= 60 * 3 + 6; ++frame) {
        Step();
        const bool shown = Gun().m_forceField->ActiveSelf();
        const float t = static_cast<float>(frame) / 60.0f;
        // The time windows stop 0.05 s, or three frames, short of the changes at 2 s and 3 s, so a
        // switch a frame early or late does not fail the test.
        if (t < 1.95f && !shown) ++steadyHidden;
        // This window spans a little over 50 frames, and more than 10 of them must be shown and
        // more than 10 hidden, so a field that merely stays on or off fails.
        if (t > 2.05f && t < 2.95f) ++(shown ? blinkShown : blinkHidden);
        if (t < 2.95f) {
            EXPECT_FALSE(Gun().m_collider->Enabled()) << t;
        }
    }
    EXPECT_EQ(steadyHidden, 0) << "steady for its first two seconds";
    EXPECT_GT(blinkShown, 10);
    EXPECT_GT(blinkHidden, 10);
    EXPECT_FALSE(Gun().m_forceField->ActiveSelf());
    EXPECT_TRUE(Gun().m_collider->Enabled());
}

}  // namespace
