#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectPool.h"

namespace core {
class GameManager;
}
namespace gameplay {
class GameController;
}

namespace shooter {

class Bullet;
class Shooter;

// Turns the finger (or the held mouse button) into the shooter's movement and volleys, from a
// pool of bullets made when the scene starts for the fastest gun there is; the gun fires from as
// many of them as its fire speed gives.
class ShooterController : public engine::Behaviour {
    ENGINE_COMPONENT(ShooterController)
  public:
    // The cannon closes on the finger's x with a critically damped follow of this smooth time.
    static constexpr float kSmoothTime = 0.08f;
    // Where a lifted finger leaves the fire timer: past any interval (at most 1 s, at a fire
    // speed of 1 or more), so the next press fires at once.
    static constexpr float kRestingFireTimer = 1.1f;
    // The pool's bounds. The names keep the spelling of the game's own fields.
    static constexpr int minimumPoolLenght = 15;
    static constexpr int maximumPoolLenght = 100;

    // The shooter it drives (null before it is set).
    Shooter* ActiveShooter() const;
    // Puts the shooter back on its start (see Shooter::ResetShooter).
    void ResetShooter();
    // Sends every bullet in flight back to the pool.
    void DestroyAllBullets();

    // The pooled bullets, in the order they were made: LargestPoolLength() of them.
    const std::vector<engine::Ref<Bullet>>& BulletPool() const { return m_bulletPool.Items(); }
    // How many of the pooled bullets the gun fires from at its fire speed (the first ones).
    int PoolLength() const { return poolLenght; }
    // Seconds of game time since the last volley, and between volleys (1 / fire speed).
    float FireTimer() const { return m_fireTimer; }
    float FireInterval() const { return m_fireInterval; }
    // The pool's length for `fireSpeed` volleys a second, within the pool's bounds.
    static int PoolLengthFor(int fireSpeed);
    // The longest pool any fire speed asks for (118 bullets, at 99).
    static int LargestPoolLength();
    // Brings the fire interval and the bullets the gun fires from up to the shooter's fire speed,
    // so a fire speed bought on the main screen fires at its full rate at once. Never fewer
    // bullets than before; nothing is made, the pool holds them all from the start.
    void FitToFireSpeed();

    void Start() override;
    void Update() override;

    // Scene-configured.
    engine::Ref<Shooter> m_shooter;
    engine::Ref<core::GameManager> m_gameManager;
    engine::ObjectPool<Bullet> m_bulletPool{&ShooterController::BulletIsFree};
    engine::Ref<gameplay::GameController> m_gameController;

  private:
    void MoveShooter();
    void FollowPointer(engine::Vec2 screen);
    bool FireWhenDue(bool touching);
    void RestTimerOnRelease(bool touching);
    engine::Routine PopulateBulletPool();
    void AddPooledBullet(Shooter& shooter, Bullet& bulletTemplate);
    // The first of the gun's PoolLength() bullets of `bulletPool` not in flight, or null when all
    // are.
    Bullet* GetDeactiveBullet(const engine::ObjectPool<Bullet>& bulletPool);
    // A pooled bullet is free while it is not in flight.
    static bool BulletIsFree(const Bullet& bullet);

    engine::Vec3 m_currentVelocity{};
    float m_fireTimer = kRestingFireTimer;
    float m_fireInterval = 0.1f;
    int poolLenght = 0;
};

}  // namespace shooter
